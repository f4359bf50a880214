#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/World.h"
#include "game/board/UIGameController.h"
#include "game/home/UIGamePage.h"
#include "game/data/PlayerData.h"
#include "tests/framework/support/FixtureStep.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tesselle::UI::Game::Testing {

// The game scene as the game loads it, on the virtual clock: the board's configuration loaded
// first, the page manager up, then "Game/GameScene" with its page. The player starts at level
// 1 with no score, offline, unless a test sets other values before OpenGameScene.
// A helper whose step does not happen throws FixtureStepFailed, which stops the test.
class GamePageFixture : public ::testing::Test {
protected:
    GamePageFixture();

    // Loads the game scene and runs frames until the page manager has adopted its page.
    void OpenGameScene();
    // Runs frames until the board holds 100 blocks, all landed.
    void WaitForBoard();
    // Runs frames until no tap is being resolved and no board is dropping in.
    void WaitUntilSettled();
    bool RunUntil(const std::function<bool()>& done, int maxFrames) { return loop.RunUntil(done, maxFrames); }
    // The open page of that name, or null.
    template <class T> Engine::Ref<T> Page(const std::string& name) const;
    // Clicks an object's centre through the pointer events, as a player would.
    void Click(const Engine::GameObject& object);
    // Presses the first block of the board's first removable group; returns that group's size.
    int TapFirstGroup();

    KorvoFramework::Testing::LogCapture errors{Engine::LogLevel::Error};
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = loop.Service<Engine::World>();
    Data::PlayerData& player = Data::PlayerData::Instance();
    UIGameController* controller = nullptr;
    Engine::Ref<UIGamePage> page;
};

} // namespace Tesselle::UI::Game::Testing

#include "framework/ui/UIManager.h"

template <class T>
Engine::Ref<T> Tesselle::UI::Game::Testing::GamePageFixture::Page(const std::string& name) const {
    return KorvoFramework::UI::UIManager::Instance()->FindUI(name).template As<T>();
}
