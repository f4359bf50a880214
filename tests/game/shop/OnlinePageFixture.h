#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "game/data/PlayerData.h"
#include "tests/engine/device/TemporaryFolder.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/FakeGameApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tesselle::Testing {

// The game's pages on the virtual clock, logged in to a fake game API whose answers each test
// sets. The network answers in real time, so waits on it are bounded by real time.
class OnlinePageFixture : public ::testing::Test {
protected:
    OnlinePageFixture();

    // Runs frames until `done`, for at most 10 s of real time.
    bool RunUntilAnswered(const std::function<bool()>& done);
    // Opens the page at `path` and runs frames until it is open and its first frame has run.
    template <class T> Engine::Ref<T> Open(const std::string& path);
    // The open page of that name, or null.
    template <class T> Engine::Ref<T> Page(const std::string& name) const {
        return KorvoFramework::UI::UIManager::Instance()->FindUI(name).template As<T>();
    }
    // Presses a button as a player does, past the throttle of the last press.
    void Press(Engine::Button& button);

    KorvoFramework::Testing::LogCapture errors{Engine::LogLevel::Error};
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = loop.Service<Engine::World>();
    TemporaryFolder folder;
    FakeGameApi api;
    Data::PlayerData& player = Data::PlayerData::Instance();
};

template <class T> Engine::Ref<T> OnlinePageFixture::Open(const std::string& path) {
    Engine::Task<Engine::Ref<T>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<T>(path, nullptr, {});
    EXPECT_TRUE(loop.RunUntil([&] { return opening.IsCompleted(); }, 30)) << path << " did not open";
    Engine::Ref<T> page = opening.GetResult();
    loop.RunFrame();
    return page;
}

} // namespace Tesselle::Testing
