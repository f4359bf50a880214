/*
 * Drives level passes and what follows from them: which popup opens, how its bar and cash figures
 * run, how energy is spent on the next level, and when the review prompt and slot meter react.
 * LevelUpTest installs a small reward table in both the upgrade controller and the player data. A
 * test typically logs in, sets level and cash, opens the game scene, then triggers a pass or opens
 * a popup directly. The loop is run for set spans that place each check before or after a step,
 * while the server clock follows real time.
 */
#include "tests/game/home/GamePageFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/BoxedValues.h"
#include "game/board/DollorCollect.h"
#include "game/data/LocalStorage.h"
#include "game/levelup/ReviewController.h"
#include "game/levelup/UIDollorRewardPopup.h"
#include "game/levelup/UIUpgradeLevelRewardPopup.h"
#include "game/levelup/UpgradeController.h"
#include "game/server/ServerManager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace Tesselle::UI::Game::Testing {
namespace {

using Upgrade::LevelConfig;
using Upgrade::UIUpgradeLevelRewardPopup;
using Upgrade::UpgradeController;

// Milestones at levels 1, 3 and 6 (cap 100) and one slot row of 40 blocks; logged in with a
// token and a user record (no server answers: the pass reports fail quietly).
class LevelUpTest : public GamePageFixture {
protected:
    // Waits for the server clock first, since tests derive dates and cooldowns from it. Energy
    // starts full at 5 of 5, so a test that wants a countdown or an empty meter must lower it.
    LevelUpTest() {
        Engine::Task<void> clock = Server::ServerManager::Initialize();
        EXPECT_TRUE(RunUntil([&] { return clock.IsCompleted(); }, 10));
        Server::CrushInfo crush;
        crush.config.sp_full_count = 5;
        crush.config.sp_cd_duration = 300;
        crush.config.sp_recover_count = 1;
        player.CrushInfo = crush;
        player.SP().SetValue(5);
        auto levels = std::make_shared<Upgrade::UpgradeLevelConfig>();
        levels->Configs = {{1, 5.0f, 0}, {3, 2.0f, 0}, {6, 3.0f, 100.0f}};
        auto slots = std::make_shared<Slot::SlotCashRewardConfig>();
        slots->Configs.push_back({});
        slots->Configs.back().blocks_need = 40;
        upgrade = UpgradeController::Instance();
        upgrade->UseConfigs(levels, slots);
        player.UseLevelRewardTable(levels);
    }

    void LogIn() {
        Server::ServerManager::Token().SetValue("token");
        player.UserInfo = Server::UserInfo{};
        player.SetSingleMode(false);
    }

    // Returns an empty reference if the page has not opened within the frame limit, so callers
    // assert the result before using it.
    template <class T> Engine::Ref<T> WaitForPage(const std::string& name, int frames = 120) {
        RunUntil([&] { return static_cast<bool>(Page<T>(name)); }, frames);
        return Page<T>(name);
    }

    // Bypasses the level table: the amount given is the reward, and no level pass is under way.
    Engine::Ref<Shop::UIDollorRewardPopup> OpenCashPopup(float amount) {
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UpgradeController::DollorRewardPopupPath,
                                                                     KorvoFramework::BoxAll(amount));
        return WaitForPage<Shop::UIDollorRewardPopup>("UIDollorRewardPopup");
    }

    UpgradeController* upgrade = nullptr;
};

// The pass tested is completeLevel + 1. completeLevelAfter is read half a second later, while a
// popup may still be up, so it moves only where no popup is due and the level advances at once.
struct DispatchCase {
    const char* name;
    int completeLevel; // before the pass
    float cash;
    bool loggedIn;
    const char* popup; // the page that opens, "" for none
    int completeLevelAfter;
};

class LevelUpDispatchTest : public LevelUpTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(LevelUpDispatchTest, APassedLevelOpensWhatItsPlaceInTheTableCallsFor) {
    const DispatchCase& c = GetParam();
    if (c.loggedIn)
        LogIn();
    player.CompleteLevel().SetValue(c.completeLevel);
    player.Cash().SetValue(c.cash);
    OpenGameScene();
    KorvoFramework::Testing::LogCapture logs(Engine::LogLevel::Log);
    upgrade->OnLevelUp(c.completeLevel + 1);
    loop.RunFor(500);
    // All three pages are checked in every case, so a wrong popup fails just as a missing one
    // does; with an empty name none may be open.
    for (const char* name : {"UIUpgradeLevelRewardPopup", "UIDollorRewardPopup", "UINetworkPopup"})
        EXPECT_EQ(static_cast<bool>(Page<KorvoFramework::UI::UIBasePage>(name)), std::string(name) == c.popup)
            << name;
    EXPECT_EQ(player.CompleteLevel().Value(), c.completeLevelAfter);
}

// The table has records at 1, 3 and 6. Passing 3 lands on a record, passing 4 falls between 3 and
// 6, and passing 10 lies beyond the last. CashCapReached also passes 4, but its cash of 100 equals
// the cap of record 6, so nothing opens and the level stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpDispatchTest,
    ::testing::Values(DispatchCase{"Milestone", 2, 1, true, "UIUpgradeLevelRewardPopup", 2},
                      DispatchCase{"FirstLevelOfANewPlayer", 0, 0, true, "UIDollorRewardPopup", 0},
                      DispatchCase{"InBetween", 3, 1, true, "UIUpgradeLevelRewardPopup", 3},
                      DispatchCase{"BeyondTheLastRecord", 9, 1, true, "", 10},
                      DispatchCase{"CashCapReached", 3, 100, true, "", 3},
                      DispatchCase{"NoLogin", 3, 1, false, "UINetworkPopup", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pass at the cap opens nothing but leaves state in the controller, which the second,
// identical call reveals. Without the check in between, a popup opened too early would go
// unnoticed.
TEST_F(LevelUpTest, AtTheCashCapTheNextPassShowsTheNetworkPopup) {
    LogIn();
    player.CompleteLevel().SetValue(3);
    player.Cash().SetValue(100);
    OpenGameScene();
    upgrade->OnLevelUp(4);
    loop.RunFor(500);
    ASSERT_FALSE(Page<KorvoFramework::UI::UIBasePage>("UINetworkPopup"));
    upgrade->OnLevelUp(4);
    loop.RunFor(500);
    EXPECT_TRUE(Page<KorvoFramework::UI::UIBasePage>("UINetworkPopup")) << "the latch stayed closed";
}

// The texts count from the previous milestone: toward level 6 they start at 3, so with 5 levels
// done the bar opens at 5 - 3 = 2 of 6 - 3 = 3. shouldClose is how often the popup asks to be
// closed.
struct BarCase {
    const char* name;
    int completeLevel;
    bool reached;
    const char* first;
    const char* last;
    float finalProgress;
    int shouldClose;
};

class LevelRewardBarTest : public LevelUpTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LevelRewardBarTest, TheBarStartsAtTheLevelsDoneAndRunsAfterASecond) {
    const BarCase& c = GetParam();
    LogIn();
    player.CompleteLevel().SetValue(c.completeLevel);
    OpenGameScene();
    const LevelConfig six{6, 3.0f, 100.0f};
    // The first argument is a milestone reached, the second one still ahead; exactly one of them
    // is set.
    KorvoFramework::Objects arguments =
        c.reached ? KorvoFramework::BoxAll(six, nullptr) : KorvoFramework::BoxAll(nullptr, six);
    KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UpgradeController::LevelRewardPopupPath,
                                                                 arguments);
    Engine::Ref<UIUpgradeLevelRewardPopup> popup =
        WaitForPage<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup");
    ASSERT_TRUE(popup);
    int raised = 0;
    Engine::Subscription counting =
        popup->OnShouldClose.Subscribe([&](const Engine::Ref<UIUpgradeLevelRewardPopup>&) { ++raised; });
    EXPECT_EQ(popup->progressText->GetText(), c.first);
    const float start = popup->Progress();
    // 900 ms stays inside the one-second hold; 1500 ms more make 2400 ms, enough for the bar to
    // finish.
    loop.RunFor(900);
    EXPECT_EQ(popup->Progress(), start) << "still for a second";
    loop.RunFor(1500);
    EXPECT_EQ(popup->progressText->GetText(), c.last);
    EXPECT_NEAR(popup->Progress(), c.finalProgress, 0.02f);
    EXPECT_EQ(raised, c.shouldClose);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRewardBarTest,
    ::testing::Values(BarCase{"MilestoneFromTwoOfThree", 5, true, "(2/3)", "(3/3)", 1.0f, 1},
                      BarCase{"ProgressFromNothing", 3, false, "(0/3)", "(1/3)", 0.3333f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CashCase {
    const char* name;
    float amount;
    const char* text;
    bool nextLevel;
};

class CashPopupTest : public LevelUpTest, public ::testing::WithParamInterface<CashCase> {};

// Both cases log in, so being offline cannot explain the missing next-level button; only the
// amount differs.
TEST_P(CashPopupTest, AGuideRewardOffersOnlyGotItEvenOnline) {
    const CashCase& c = GetParam();
    LogIn();
    OpenGameScene();
    Engine::Ref<Shop::UIDollorRewardPopup> popup = OpenCashPopup(c.amount);
    ASSERT_TRUE(popup);
    loop.RunFrame();
    EXPECT_EQ(popup->valueText->GetText(), c.text);
    EXPECT_EQ(popup->dollarNextButton->GetGameObject().ActiveSelf(), c.nextLevel);
    EXPECT_EQ(popup->gotitButton->GetGameObject().ActiveSelf(), !c.nextLevel);
    EXPECT_EQ(popup->EnergyObject->ActiveSelf(), c.nextLevel);
}

INSTANTIATE_TEST_SUITE_P(Cases, CashPopupTest,
                         ::testing::Values(CashCase{"Guide", 5.0f, "+ 5.00", false},
                                           CashCase{"Small", 0.46f, "+ 0.46", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three slot wins at 0.5 each have already paid 1.5 of the milestone's 5.0, which leaves 3.5. The
// record used here pays 5.0 where the fixture's level 6 pays 3.0, so the same values go to the
// player data and to OnUpgrade.
TEST_F(LevelUpTest, SlotWinsAreTakenOffTheMilestonesCash) {
    LogIn();
    player.CompleteLevel().SetValue(5);
    player.Cash().SetValue(1);
    player.SetCurrentLevelRewardConfig({6, 5.0f, 100.0f});
    player.CurrentLevelSlotCashRewardCount().SetValue(3);
    ASSERT_FLOAT_EQ(player.GetCurrentLevelCashSlotReward(), 0.5f);
    OpenGameScene();
    upgrade->OnUpgrade(6, {6, 5.0f, 100.0f}).Forget();
    Engine::Ref<Shop::UIDollorRewardPopup> cash =
        WaitForPage<Shop::UIDollorRewardPopup>("UIDollorRewardPopup", 400);
    ASSERT_TRUE(cash) << "the full bar gives way to the cash popup";
    EXPECT_FLOAT_EQ(cash->Reward(), 3.5f);
}

// The table pays 5.0 for level 1 and the new player's extra 5 makes 10.0.
TEST_F(LevelUpTest, ANewPlayersFirstLevelPaysTheMilestoneAndFiveMore) {
    LogIn();
    OpenGameScene();
    upgrade->OnLevelUp(1);
    Engine::Ref<Shop::UIDollorRewardPopup> cash =
        WaitForPage<Shop::UIDollorRewardPopup>("UIDollorRewardPopup");
    ASSERT_TRUE(cash);
    EXPECT_FLOAT_EQ(cash->Reward(), 10.0f);
    EXPECT_TRUE(cash->IsGuideReward());
}

// The in-between popup toward level 6, open over the game page, with the next level offered.
class NextLevelTest : public LevelUpTest {
protected:
    // Leaves the energy alone, so a test that needs another amount sets SP before calling this.
    Engine::Ref<UIUpgradeLevelRewardPopup> OpenProgressPopup() {
        LogIn();
        player.CompleteLevel().SetValue(3);
        OpenGameScene();
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(
            UpgradeController::LevelRewardPopupPath,
            KorvoFramework::BoxAll(nullptr, LevelConfig{6, 3.0f, 100.0f}));
        return WaitForPage<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup");
    }
    std::int64_t Now() const { return Server::ServerManager::ServerTime().NowStamp(); }
};

// At 450 ms the unit is spent but the popup still shows; by 1950 ms it has closed. Energy is read
// at both points, so that a late charge from the second press would show up as 3.
TEST_F(NextLevelTest, WithEnergyOneIsSpentAndThePopupClosesASecondLaterTakingItsNativeAd) {
    Engine::Ref<UIUpgradeLevelRewardPopup> popup = OpenProgressPopup();
    ASSERT_TRUE(popup);
    KorvoFramework::Testing::LogCapture logs(Engine::LogLevel::Log);
    popup->OnNextLevelAction().Forget();
    popup->OnNextLevelAction().Forget(); // a second press while the first runs
    loop.RunFor(450);
    EXPECT_EQ(player.SP().Value(), 4) << "one unit, once";
    EXPECT_TRUE(player.SPIsCD().Value()) << "the cooldown started";
    ASSERT_TRUE(Page<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup"));
    loop.RunFor(1500);
    EXPECT_FALSE(Page<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup"));
    EXPECT_EQ(player.SP().Value(), 4);
    // The ad helper's removal line (its wording is the helper's own).
    EXPECT_EQ(
        std::count(logs.Messages().begin(), logs.Messages().end(), "ShowNativeAds:native_levelcompleted"), 1);
}

// The 2000 ms run is longer than the 1950 ms within which the popup closes after energy is spent,
// so still being open means that no close was started.
TEST_F(NextLevelTest, WithoutEnergyTheAddEnergyPopupOpensOverTheRewardPopup) {
    player.SP().SetValue(0);
    Engine::Ref<UIUpgradeLevelRewardPopup> popup = OpenProgressPopup();
    ASSERT_TRUE(popup);
    popup->OnNextLevelAction().Forget();
    EXPECT_TRUE(WaitForPage<KorvoFramework::UI::UIBasePage>("UIAddEnergyPopup"));
    loop.RunFor(2000);
    EXPECT_TRUE(Page<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup")) << "stays open";
    EXPECT_TRUE(popup->nativePlaceholderImage->ActiveSelf());
    EXPECT_EQ(player.SP().Value(), 0);
}

TEST_F(NextLevelTest, ThePlusButtonOffersARefill) {
    Engine::Ref<UIUpgradeLevelRewardPopup> popup = OpenProgressPopup();
    ASSERT_TRUE(popup);
    loop.RunFor(400); // past the opening animation
    Click(popup->m_addEnergyBtn->GetGameObject());
    EXPECT_TRUE(WaitForPage<KorvoFramework::UI::UIBasePage>("UIAddEnergyPopup"));
}

// Energy 3 is below the full 5, so the label counts down: 125 seconds are 2 minutes 5 seconds,
// "02:05". Raising energy to 5 shows FULL a frame later, although the end time still lies ahead.
TEST_F(NextLevelTest, TheEnergyShowsTheTimeToTheNextUnitOrFull) {
    player.SP().SetValue(3);
    player.SPCDEndTime().SetValue(Now() + 125);
    Engine::Ref<UIUpgradeLevelRewardPopup> popup = OpenProgressPopup();
    ASSERT_TRUE(popup);
    loop.RunFrame();
    EXPECT_EQ(popup->m_energyLbl->GetText(), "3");
    // The server clock runs on real time: a second may tick between the two reads.
    EXPECT_TRUE(popup->m_energyTimeLbl->GetText() == "02:05" || popup->m_energyTimeLbl->GetText() == "02:04")
        << popup->m_energyTimeLbl->GetText();
    player.SP().SetValue(5);
    loop.RunFrame();
    EXPECT_EQ(popup->m_energyTimeLbl->GetText(), "FULL");
}

struct CollectCase {
    const char* name;
    float amount;
};

class CashCollectionTest : public LevelUpTest, public ::testing::WithParamInterface<CollectCase> {};

// ViewCash is the figure on display, Cash the server's. With a reward of 2.0 the display goes from
// 1.5 to 3.5 while Cash stays at 1.5.
TEST_P(CashCollectionTest, GotItCountsTheDisplayedCashUpByTheRewardAndLeavesTheServersAlone) {
    const CollectCase& c = GetParam();
    player.Cash().SetValue(1.5f);
    player.ViewCash().SetValue(1.5f);
    OpenGameScene();
    Engine::Ref<Shop::UIDollorRewardPopup> popup = OpenCashPopup(c.amount);
    ASSERT_TRUE(popup);
    popup->OnGetIt();
    loop.RunFor(150);
    if (popup)
        popup->OnGetIt(); // pressed again while the coins fly
    // One burst is expected to have 30 to 39 coins; a second burst from the repeated press would
    // at least double the lower bound and break the upper one.
    const std::size_t coins = world.FindObjectsOfType<Effects::DollorCollect>().size();
    if (c.amount > 0) {
        EXPECT_GE(coins, 30u);
        EXPECT_LT(coins, 40u);
    } else {
        EXPECT_EQ(coins, 0u) << "nothing to collect";
    }
    // One second after the first press the count is only part of the way; the 4000 ms that follow
    // let it settle and the popup close.
    loop.RunFor(850);
    if (c.amount > 0) {
        EXPECT_GT(player.ViewCash().Value(), 1.5f) << "counting up";
        EXPECT_LT(player.ViewCash().Value(), 1.5f + c.amount);
    }
    loop.RunFor(4000);
    EXPECT_FALSE(Page<Shop::UIDollorRewardPopup>("UIDollorRewardPopup"));
    EXPECT_NEAR(player.ViewCash().Value(), 1.5f + c.amount, 1e-4);
    EXPECT_FLOAT_EQ(player.Cash().Value(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CashCollectionTest,
                         ::testing::Values(CollectCase{"Reward", 2.0f}, CollectCase{"Nothing", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored time is built from the server's clock because the day is judged by it; a device clock
// could fall on another date. ShowReview also records the showing, which is why the query turns
// true right after it.
TEST_F(LevelUpTest, TheReviewPromptIsShownOnceADayOnTheServersDate) {
    LocalStorage::SetLastReviewShowTime(Server::ServerManager::ServerTime().Now() - std::chrono::days(1));
    EXPECT_FALSE(Upgrade::ReviewController::TodayIfShowedReview()) << "yesterday's";
    KorvoFramework::Testing::LogCapture logs(Engine::LogLevel::Log);
    Upgrade::ReviewController::ShowReview();
    EXPECT_TRUE(Upgrade::ReviewController::TodayIfShowedReview());
    EXPECT_EQ(std::count(logs.Messages().begin(), logs.Messages().end(), "显示评论"), 1);
}

// Yesterday's date makes the prompt due. Capture starts before the pass, so a prompt raised at any
// point from the pass to the popup's end is counted.
TEST_F(LevelUpTest, AFirstLevelPaidTodayShowsTheReviewPromptAndNoSecondOne) {
    LogIn();
    LocalStorage::SetLastReviewShowTime(Server::ServerManager::ServerTime().Now() - std::chrono::days(1));
    OpenGameScene();
    KorvoFramework::Testing::LogCapture logs(Engine::LogLevel::Log);
    upgrade->OnLevelUp(1);
    Engine::Ref<Shop::UIDollorRewardPopup> cash =
        WaitForPage<Shop::UIDollorRewardPopup>("UIDollorRewardPopup");
    ASSERT_TRUE(cash);
    cash->OnGetIt();
    loop.RunFor(5000);
    EXPECT_EQ(std::count(logs.Messages().begin(), logs.Messages().end(), "显示评论"), 1);
    EXPECT_EQ(player.CompleteLevel().Value(), 1) << "advanced locally after the popup";
}

// Blocks cleared while logged out are dropped, not kept for later: after login the total is 10,
// not 20. The slot row needs 40 blocks, so 10 of them read 25%.
TEST_F(LevelUpTest, ClearedBlocksChargeTheSlotMeterOnlyWhileLoggedIn) {
    OpenGameScene();
    upgrade->SetCrushTotalCount(10);
    EXPECT_EQ(upgrade->CrushTotalCount(), 0) << "logged out";
    LogIn();
    upgrade->SetCrushTotalCount(10);
    EXPECT_EQ(upgrade->CrushTotalCount(), 10);
    EXPECT_EQ(page->SlotMachineAnimProgressText->GetText(), "25%");
}

} // namespace
} // namespace Tesselle::UI::Game::Testing
