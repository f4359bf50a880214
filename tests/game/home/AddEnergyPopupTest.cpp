/*
 * Checks the energy meter on the game page and the popup that refills it by a video. The fixture
 * makes the player count as online, with a clock and energy rules; each test then opens the scene
 * and runs frames, because the page, the popup and the payment all act over the following frames
 * and not within the call. Objects are clicked as a user would, and the result is read from the
 * labels and from the player's points.
 */
#include "tests/game/home/GamePageFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/home/UIAddEnergyPopup.h"
#include "game/server/ServerManager.h"
#include "sdk/bridge/AdsButton.h"

#include <string>

namespace Tesselle::UI::Game::Testing {
namespace {

// Online as far as the page can tell: the server's energy rules and a server clock, which
// without a configured server is the device's.
class AddEnergyPopupTest : public GamePageFixture {
protected:
    AddEnergyPopupTest() {
        // Now() reads this clock, so the tests can start only when its task has finished.
        Engine::Task<void> clock = Server::ServerManager::Initialize();
        EXPECT_TRUE(RunUntil([&] { return clock.IsCompleted(); }, 10));
        Server::CrushInfo crush;
        crush.config.sp_full_count = 5;
        crush.config.sp_add_count = 2;
        crush.config.sp_cd_duration = 300;
        crush.config.sp_recover_count = 1;
        // The rules are in place before the player goes online, so whatever reacts to the switch
        // finds them.
        player.CrushInfo = crush;
        player.SetSingleMode(false);
    }

    std::int64_t Now() const { return Server::ServerManager::ServerTime().NowStamp(); }
};

TEST_F(AddEnergyPopupTest, TheMeterCountsDownToTheNextPointAndSaysFullWhenFull) {
    player.SP().SetValue(3);
    // 125 s are 2 minutes and 5 seconds, shown as 02:05.
    player.SPCDEndTime().SetValue(Now() + 125);
    OpenGameScene();
    loop.RunFrame();
    ASSERT_TRUE(page->EnergyObject->ActiveSelf());
    EXPECT_EQ(page->m_EnergyCountLbl->GetText(), "3");
    // The server clock runs on real time: a second may tick between the two reads.
    const std::string left = page->m_EnergyTimeLbl->GetText();
    EXPECT_TRUE(left == "02:05" || left == "02:04") << left;

    // The full count is 5. The test leaves the end time alone, so the text has to follow the
    // points and not the time left.
    player.SP().SetValue(5);
    loop.RunFrame();
    EXPECT_EQ(page->m_EnergyCountLbl->GetText(), "5");
    EXPECT_EQ(page->m_EnergyTimeLbl->GetText(), "FULL");
}

TEST_F(AddEnergyPopupTest, AMeterHiddenAtCreationShowsOnceTheServersEnergyArrives) {
    // Undoes the fixture's online state before the page is created, so the meter starts hidden.
    player.SetSingleMode(true);
    OpenGameScene();
    loop.RunFrame();
    EXPECT_FALSE(page->EnergyObject->ActiveSelf());
    player.SP().SetValue(5);
    player.SetSingleMode(false);
    loop.RunFrame();
    EXPECT_TRUE(page->EnergyObject->ActiveSelf());
    EXPECT_EQ(page->m_EnergyTimeLbl->GetText(), "FULL");
    EXPECT_TRUE(page->m_AddEnergyBtnAddActioned);
}

TEST_F(AddEnergyPopupTest, TheMetersButtonOpensThePopupAndItsVideoAddsTheRefillAndCloses) {
    player.SP().SetValue(1);
    player.SPCDEndTime().SetValue(Now() + 200);
    OpenGameScene();
    loop.RunFrame();
    Click(page->m_AddEnergyBtn->GetGameObject());
    // The click only starts the opening; the popup can be fetched once it is found on a later
    // frame.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Page<UIAddEnergyPopup>("UIAddEnergyPopup")); }, 10));
    Engine::Ref<UIAddEnergyPopup> popup = Page<UIAddEnergyPopup>("UIAddEnergyPopup");
    loop.RunFrame(); // its first frame binds the buttons

    Click(popup->m_WatchAdBtn->GetGameObject());
    EXPECT_EQ(player.SP().Value(), 1) << "paid when the video closes";
    loop.RunFrame();
    // 1 + 2 = 3, still below the full count of 5.
    EXPECT_EQ(player.SP().Value(), 3);
    EXPECT_TRUE(player.IsCDTimerRunning()) << "still below full: the cooldown runs";
    loop.RunFrame();
    // The reference tests false once the popup behind it has been destroyed.
    EXPECT_FALSE(popup);
    EXPECT_EQ(page->m_EnergyCountLbl->GetText(), "3");
}

TEST_F(AddEnergyPopupTest, ShowFinishesOnceThePopupIsOpenAndTheCloseButtonJustCloses) {
    OpenGameScene();
    Engine::Task<Engine::Ref<UIAddEnergyPopup>> showing = UIAddEnergyPopup::Show();
    ASSERT_TRUE(RunUntil([&] { return showing.IsCompleted(); }, 10));
    Engine::Ref<UIAddEnergyPopup> popup = showing.GetResult();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsClosed());
    loop.RunFrame();
    // Remembered instead of written as a number, since this test sets no points itself.
    const int sp = player.SP().Value();
    Click(popup->m_CloseBtn->GetGameObject());
    loop.RunFrame();
    EXPECT_FALSE(popup);
    EXPECT_EQ(player.SP().Value(), sp);
}

} // namespace
} // namespace Tesselle::UI::Game::Testing
