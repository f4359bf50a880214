#pragma once

#include "engine/core/MainLoop.h"
#include "engine/reactive/Subscription.h"
#include "engine/task/Task.h"
#include "game/data/GameSettings.h"
#include "tests/engine/device/TemporaryFolder.h"
#include "tests/game/server/FakeGameApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Tesselle::Testing {

// One run of the game's server client: a main loop whose device store and data folder are
// in `folder` (so a second session on the same folder is the next start of the game), with
// the settings given and the server clock synchronised.
class ClientSession {
public:
    ClientSession(const GameSettings& settings, const std::filesystem::path& folder);

    // Runs frames until `task` has finished, bounded by real time since the network answers
    // in real time, and returns its result (or rethrows its failure).
    template <class T> T Await(Engine::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
            m_Loop.RunFrame();
        EXPECT_TRUE(task.IsCompleted()) << "the task did not finish within 10 s";
        return task.GetResult();
    }
    template <class T> T Await(Engine::Task<T>&& task) { return Await(task); }

    Engine::MainLoop& Loop() { return m_Loop; }

    // The withBlock flags of the onRequest and onResponse calls so far, tagged "request" and
    // "response", in the order they came.
    const std::vector<std::pair<std::string, bool>>& Hooks() const { return m_Hooks; }

private:
    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
    std::vector<std::pair<std::string, bool>> m_Hooks;
    std::vector<Engine::Subscription> m_Subscriptions; // ended before m_Hooks goes
};

// Settings that point the game at a fake game API.
GameSettings SettingsFor(const FakeGameApi& api);

inline constexpr const char* TestSecret = "S3cretS3cretS3cretS3cretS3cret42";
// The fake server's clock: 00:00 UTC of today by the device's clock (near enough to it for the
// game to believe it).
inline const std::int64_t FakeNow = [] {
    const std::int64_t now =
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
    return now - now % (24 * 3600);
}();

} // namespace Tesselle::Testing
