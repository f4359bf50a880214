#pragma once

#include "engine/core/MainLoop.h"
#include "engine/task/Task.h"
#include "game/data/GameConsts.h"
#include "game/data/ServerClock.h"
#include "game/server/ServerManager.h"
#include "tests/engine/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace Tesselle::Testing {

inline constexpr const char* TimePath = "/dev/v1/now";

// Runs frames until `task` has finished. Network waits take real time however fast the
// virtual clock runs, so the bound is real time too.
template <class T> void RunUntilDone(Engine::MainLoop& loop, Engine::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted()) << "the task did not finish within 10 s";
}

// Points the game's settings at a loopback server whose clock is at `timeUrl`.
inline void ConfigureLoopbackServer(const std::string& serverUrl, const std::string& timeUrl) {
    GameSettings settings;
    settings.serverUrl = serverUrl;
    settings.serverTimeUrl = timeUrl;
    settings.serverSecret = std::string(32, 'k');
    GameConsts::Configure(settings);
}

// A time endpoint's answer saying `currentTime`.
inline std::string TimeAnswer(std::int64_t currentTime) {
    return R"({"localTime":0.5,"CurrentTime":)" + std::to_string(currentTime) + "}";
}

// Sets the server clock to `currentTime` (Unix seconds) as if the server had said so. Tests of
// fixed days set it here, past Initialize's check that the time is near the device's.
inline void SyncServerClock(Engine::MainLoop&, std::int64_t currentTime) {
    Server::ServerTimeResponse response;
    response.CurrentTime = currentTime;
    Server::ServerClock::Start().SyncServerTime(response);
}

// 2024-03-01 00:00:00 UTC in Unix seconds, a day the tests count from.
inline constexpr std::int64_t March1st2024 = 1709251200;
inline constexpr std::int64_t Hour = 3600;

} // namespace Tesselle::Testing
