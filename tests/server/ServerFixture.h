#pragma once

#include "server/GameServer.h"
#include "tests/server/TestClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace Tesselle::GameServer::Testing {

// A temporary folder that is removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// A real server on 127.0.0.1 with its database in a temporary folder, a clock the test can move
// forward, and a client that speaks the protocol on its own.
class ServerFixture : public ::testing::Test {
protected:
    static constexpr const char* Secret = "TestSecret0123456789abcdefghijkl";
    static constexpr std::int64_t Day = 86400;

    void SetUp() override { StartServer({}); }
    void TearDown() override;

    // Restarts the server with the default config changed by `overrides` (same database).
    void StartServer(const nlohmann::ordered_json& overrides);

    std::int64_t Now() const;
    void Advance(std::int64_t seconds) { m_Offset += seconds; }

    // A new account for `deviceId`; returns its token.
    std::string Login(const std::string& deviceId);
    nlohmann::ordered_json Call(const std::string& path, const std::string& token, const Fields& record = {});
    // Calls and expects code 0; returns the data.
    nlohmann::ordered_json Expect0(const std::string& path, const std::string& token,
                                   const Fields& record = {});
    // The balance the server reports, in cents.
    long Cash(const std::string& token);
    // Passes `count` levels, `seconds` apart.
    void PassLevels(const std::string& token, int count, std::int64_t seconds = 10);

    TempFolder m_Folder;
    std::atomic<std::int64_t> m_Offset{0};
    std::unique_ptr<GameServer> m_Server;
    std::unique_ptr<TestClient> m_Client;
    int m_Port = 0;
};

} // namespace Tesselle::GameServer::Testing
