#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/World.h"
#include "engine/task/Task.h"
#include "tests/framework/support/FixtureStep.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tesselle::Testing {

// Loads the boot scene on `loop` and runs frames until it is in place; throws FixtureStepFailed
// when it does not come.
void LoadBootScene(Engine::MainLoop& loop);

// A headless game from its boot scene, with the player's store in memory and, unless a test
// points the settings at a server, no game server: the login fails (logged) and the game
// plays offline.
class BootFixture : public ::testing::Test {
protected:
    BootFixture();

    void Boot() { LoadBootScene(loop); }
    // Runs frames until `done` holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) { return loop.RunUntil(done, maxFrames); }
    bool SceneIs(const std::string& name) const { return world.ActiveSceneName() == name; }

    // The expected failures of an offline start stay off the test output.
    KorvoFramework::Testing::LogCapture errors{Engine::LogLevel::Error};
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = loop.Service<Engine::World>();
};

} // namespace Tesselle::Testing
