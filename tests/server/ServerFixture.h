#pragma once

#include "server/GameServer.h"
#include "tests/server/TempFolder.h"
#include "tests/server/TestClient.h"
#include "tests/server/TestStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tesselle::GameServer::Testing {

// A real server on 127.0.0.1 with a fresh store of the kind the test is run with (every test
// of this fixture runs on both), a clock the test can move forward, and a client that speaks the
// protocol on its own.
class ServerFixture : public ::testing::TestWithParam<StoreKind> {
protected:
    static constexpr const char* Secret = "TestSecret0123456789abcdefghijkl";
    static constexpr std::int64_t Day = 86400;

    // Makes the store and starts the server with InitialConfig(); skips a PostgreSQL test where
    // the PostgreSQL programs are missing.
    void SetUp() override;
    // The changes to the default config the server starts with.
    virtual nlohmann::ordered_json InitialConfig() const { return nullptr; }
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
    // Fires `bodies` at `path` at once, one connection each, and returns the codes (-1: no answer).
    static std::vector<int> PostAtOnce(int port, const std::string& path,
                                       const std::vector<std::string>& bodies);
    // Passes `count` levels, `seconds` apart.
    void PassLevels(const std::string& token, int count, std::int64_t seconds = 10);

    std::unique_ptr<TestStore> m_Store;
    std::atomic<std::int64_t> m_Offset{0};
    std::unique_ptr<GameServer> m_Server;
    std::unique_ptr<TestClient> m_Client;
    int m_Port = 0;
};

} // namespace Tesselle::GameServer::Testing

// Runs every test of `Suite` (a ServerFixture) on SQLite and on PostgreSQL.
#define TESSELLE_ON_BOTH_STORES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        , Suite,                                                                                             \
        ::testing::Values(::Tesselle::GameServer::Testing::StoreKind::Sqlite,                                \
                          ::Tesselle::GameServer::Testing::StoreKind::Postgres),                             \
        [](const auto& info) { return ::Tesselle::GameServer::Testing::TestStore::Name(info.param); })
