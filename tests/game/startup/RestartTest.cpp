/*
 * Plays the game twice on one store file to show what outlives a restart. The first run ends by
 * saving a level and a score; the second reads them from the file, shows them on the game page and
 * opens the continue popup while the board is still empty. The runs must not overlap, as the
 * second can only find what the first has saved.
 */
#include "tests/game/startup/BootFixture.h"

#include "engine/storage/DeviceStore.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/board/UIGameController.h"
#include "game/home/UIGameFailPopup.h"
#include "game/home/UIGamePage.h"
#include "game/data/PlayerData.h"
#include "tests/framework/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace Tesselle::Testing {
namespace {

using KorvoFramework::UI::UIManager;

// One run of the game on a store file: booted, and on to the game scene.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& store) {
        // Opened before the boot, so that the game starts from this file's values.
        loop.Service<Engine::DeviceStore>().Open(store);
        LoadBootScene(loop);
        loop.RunUntil([this] { return loop.Service<Engine::World>().ActiveSceneName() == "GameScene"; }, 80);
        loop.RunFrames(3);
    }
    // The destructor's body runs before the members are destroyed, so the loop and its store still
    // exist for the save.
    ~GameRun() { loop.Service<Engine::DeviceStore>().Save(); }

    // Declared before the loop and so destroyed after it, which keeps the capture in place while
    // the loop is torn down.
    KorvoFramework::Testing::LogCapture errors{Engine::LogLevel::Error};
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
};

TEST(GameRestartTest, LevelAndScoreSurviveARestartWhichAsksToContinueBeforeItsBoard) {
    KorvoFramework::Testing::TempFolder folder;
    const std::filesystem::path store = folder.Path() / "store.db";
    {
        GameRun first(store);
        ASSERT_TRUE(first.loop.RunUntil(
            [] { return UI::Game::UIGameController::Instance()->ItemsList.size() == 100; }, 20));
        EXPECT_FALSE(UIManager::Instance()->FindUI("UIGameFailPopup")) << "a new player starts on a board";
        Data::PlayerData::Instance().LevelInfo().SetValue(2);
        Data::PlayerData::Instance().ScoreInfo().SetValue(1234);
    }
    // The scope above has closed, so the first run has saved and its loop is gone.
    GameRun second(store);
    auto page = UIManager::Instance()->FindUI("UIGamePage").As<UI::Game::UIGamePage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->LevelLbl->GetText(), "~2~");
    EXPECT_EQ(page->ScoreLbl->GetText(), "1234");
    ASSERT_TRUE(second.loop.RunUntil(
        [] { return static_cast<bool>(UIManager::Instance()->FindUI("UIGameFailPopup")); }, 10));
    auto popup = UIManager::Instance()->FindUI("UIGameFailPopup").As<UI::Game::UIGameFailPopup>();
    EXPECT_EQ(popup->m_CurrentType(), UI::Game::UIGameFailPopupType::NewOpen);
    EXPECT_NE(popup->NewOpenTextUS->GetText().find(">1234 points<"), std::string::npos);
    EXPECT_TRUE(UI::Game::UIGameController::Instance()->ItemsList.empty());
}

} // namespace
} // namespace Tesselle::Testing
