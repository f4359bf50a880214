/*
 * Plays the server's side of the energy rules against the player record and checks when a point
 * comes back, when a cooldown starts or ends, and what a new answer changes. The fixture sets the
 * server clock first; a test then feeds in an answer, changes the points or sends a second answer,
 * and runs the loop so that the cooldown timer can tick. End times are server seconds, while the
 * loop is run in milliseconds. The tests outside the fixture cover a player without server state
 * and the filling of the record from the user information.
 */
#include "game/data/PlayerData.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "tests/game/server/ServerClockFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tesselle::Data {
namespace {

using Server::ServerManager;

// Energy rules as the server sends them: 5 is full, a cooldown lasts 600 s and gives back
// 1 point, an energy ad gives 2.
class PlayerDataEnergyTest : public ::testing::Test {
protected:
    // End times are worked out from Now(), so the clock has to be set before a test builds its
    // first answer.
    void SetUp() override { Testing::SyncServerClock(loop, Testing::March1st2024); }

    // The braces hold, in order, the cooldown's 600 s, the full count 5, the 2 points of an ad and
    // the 1 point a cooldown returns.
    void LogIn(int sp, bool isCD, std::int64_t endTime) {
        Server::GameInfoResponse info;
        info.user_info.name = "Ann";
        info.crush_info = {sp, isCD, endTime, {600, 5, 2, 1}};
        player.InitServerData(info);
    }

    static std::int64_t Now() { return ServerManager::ServerTime().NowStamp(); }

    // Idle takes all three signs together: the flag is off, the end time is back to 0 and no timer
    // is left running.
    void ExpectIdle() {
        EXPECT_FALSE(player.SPIsCD().Value());
        EXPECT_EQ(player.SPCDEndTime().Value(), 0);
        EXPECT_FALSE(player.IsCDTimerRunning());
    }

    // Members are built in declaration order, so this loop is in place when Instance() is called
    // for the reference below.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    PlayerData& player = PlayerData::Instance();
};

TEST_F(PlayerDataEnergyTest, SpendingAPointAtFullCoolsDownFor600SecondsBackToFull) {
    LogIn(5, false, 0);
    ExpectIdle();
    player.SP().SetValue(4);
    player.CheckSPEnterCD();
    const std::int64_t spentAt = Now();
    EXPECT_TRUE(player.SPIsCD().Value());
    EXPECT_EQ(player.SPCDEndTime().Value(), spentAt + 600);
    EXPECT_TRUE(player.IsCDTimerRunning());

    // One second short of the cooldown, the point must still be missing.
    loop.RunFor(599'000);
    EXPECT_EQ(player.SP().Value(), 4);
    // The clock reads whole seconds, so the step lands on the tick at 600 s or the one after.
    loop.RunFor(2'000);
    EXPECT_EQ(player.SP().Value(), 5);
    ExpectIdle();
}

TEST_F(PlayerDataEnergyTest, BelowFullEachElapsedCooldownAddsAPointAndStartsTheNext) {
    LogIn(3, true, Now() + 600);
    std::vector<std::pair<int, std::int64_t>> steps; // (SP, server time) at each change
    Engine::Subscription watch = player.SP().Subscribe([&](const int& sp) { steps.emplace_back(sp, Now()); });
    // Subscribing reports the current value straight away; dropping that entry leaves only real
    // changes in the list.
    steps.clear();

    loop.RunFor(601'000);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].first, 4);
    EXPECT_TRUE(player.SPIsCD().Value());
    EXPECT_EQ(player.SPCDEndTime().Value(), steps[0].second + 600); // from the moment of the tick
    EXPECT_TRUE(player.IsCDTimerRunning());

    // The second cooldown starts at the first tick, which may come up to a second late, so this
    // wait has 2 s to spare where the first had 1 s.
    loop.RunFor(602'000);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].first, 5);
    ExpectIdle();
}

TEST_F(PlayerDataEnergyTest, AnEnergyAdPastFullEndsTheCooldownAtOnce) {
    LogIn(4, true, Now() + 600);
    ASSERT_TRUE(player.IsCDTimerRunning());
    // 4 + 2 = 6, one above the full count of 5.
    player.SP().SetValue(player.SP().Value() + player.CrushInfo->config.sp_add_count);
    player.CheckSPEnterCD();
    EXPECT_EQ(player.SP().Value(), 6); // not capped at full
    ExpectIdle();
    // Longer than a whole cooldown: a timer still running would have added a seventh point by now.
    loop.RunFor(700'000);
    EXPECT_EQ(player.SP().Value(), 6);
}

TEST_F(PlayerDataEnergyTest, AnEndTimeAlreadyPassedIsSettledByTheNextTick) {
    LogIn(5, false, 0);
    // Copying the current state keeps the rules, so only the three fields set below differ.
    Server::CrushInfo answer = *player.CrushInfo;
    answer.sp = 3;
    answer.sp_is_cd = true;
    answer.sp_cd_end_time = Now() - 10;
    player.SyncServerData(answer);
    EXPECT_EQ(player.SPCDEndTime().Value(), answer.sp_cd_end_time); // a running cooldown keeps its end
    // No tick falls in the first 500 ms; by 1100 ms one has come, finds the end time passed and
    // raises 3 to 4.
    loop.RunFor(500);
    EXPECT_EQ(player.SP().Value(), 3);
    loop.RunFor(600);
    EXPECT_EQ(player.SP().Value(), 4);
    // The next cooldown counts from the tick, a fraction of a second ago.
    EXPECT_NEAR(static_cast<double>(player.SPCDEndTime().Value()), static_cast<double>(Now() + 600), 1.0);
}

TEST_F(PlayerDataEnergyTest, TheTimerCountsRealTimeWhateverTheGameSpeed) {
    LogIn(4, true, Now() + 5);
    // A scale of 0 stops game time, yet the 5 s cooldown still has to end within these 6.5 s.
    Engine::Time::SetTimeScale(0);
    loop.RunFor(6'500);
    EXPECT_EQ(player.SP().Value(), 5);
}

TEST_F(PlayerDataEnergyTest, ServerAnswersReplaceTheEnergyRules) {
    LogIn(2, true, Now() + 600);
    Server::CrushInfo answer = *player.CrushInfo;
    // With 2 points and a full count of 2 the player is full, so the cooldown ends although its
    // end time is 600 s away.
    answer.config.sp_full_count = 2;
    player.SyncServerData(answer);
    EXPECT_EQ(player.CrushInfo->config.sp_full_count, 2);
    ExpectIdle();
}

TEST_F(PlayerDataEnergyTest, AnEnergyAnswerBeforeTheUserInformationBringsItsRules) {
    // The answer reports no cooldown with 3 of 5 points; the player starts one itself, ending 600
    // s from now.
    const Server::CrushInfo answer{3, false, 0, {600, 5, 2, 1}};
    player.SyncServerData(answer);
    ASSERT_TRUE(player.CrushInfo.has_value());
    EXPECT_TRUE(player.SPIsCD().Value());
    EXPECT_EQ(player.SPCDEndTime().Value(), Now() + 600);
    EXPECT_TRUE(player.SingleMode()); // still waiting for the user information
}

TEST(PlayerDataEnergyOfflineTest, TheCooldownNeedsTheServersEnergyState) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    EXPECT_THROW(PlayerData::Instance().CheckSPEnterCD(), std::logic_error);
}

TEST(PlayerDataServerTest, TheUserInformationFillsTheRecordAndEndsOfflineMode) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Testing::SyncServerClock(loop, Testing::March1st2024);
    PlayerData& player = PlayerData::Instance();
    Server::GameInfoResponse info;
    info.user_info = {2, "Ann", "ann.png", 12, 0, 8.25f, 0, 0, "", "INV42", 1};
    info.crush_info = {5, false, 0, {600, 5, 2, 1}};
    player.InitServerData(info);
    EXPECT_FALSE(player.SingleMode());
    EXPECT_EQ(player.AccountType, 2);
    EXPECT_EQ(player.Name().Value(), "Ann");
    EXPECT_EQ(player.Avarta().Value(), "ann.png");
    EXPECT_EQ(player.CompleteLevel().Value(), 12);
    EXPECT_EQ(player.Cash().Value(), 8.25f);
    // One balance from the server fills both cash values.
    EXPECT_EQ(player.ViewCash().Value(), 8.25f);
    EXPECT_EQ(player.InviteCode().Value(), "INV42");
    EXPECT_TRUE(player.HadInputInviteCode().Value());
    ASSERT_TRUE(player.UserInfo.has_value());
    EXPECT_EQ(player.SP().Value(), 5);

    // HadInputInviteCode follows this field: 1 gave true above, and 0 must turn it back to false.
    info.user_info.can_be_invite = 0;
    player.InitServerData(info);
    EXPECT_FALSE(player.HadInputInviteCode().Value());
}

} // namespace
} // namespace Tesselle::Data
