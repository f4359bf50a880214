/*
 * Checks which milestone of the level reward table is the player's current one, what a slot win is
 * worth there, and when the count of slot wins starts again. Start puts the stored values in place
 * and then hands over a small table, which selects the first record; the tests move on by LevelUp
 * or by a change of cash and read the record again. The last test leaves the table out.
 */
#include "game/data/PlayerData.h"

#include "engine/core/MainLoop.h"
#include "tests/framework/support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace Tesselle::Data {
namespace {

// Milestones at the given levels; each pays a different amount so the records can be told apart.
std::shared_ptr<const Upgrade::UpgradeLevelConfig> Table(std::initializer_list<int> levels) {
    // For {1, 3, 6} the rewards are 5, 4 and 3. The list needs at least one level, because back()
    // is called on the filled table, and the last record gets its total before Validate runs.
    auto table = std::make_shared<Upgrade::UpgradeLevelConfig>();
    float reward = 5;
    for (int level : levels) {
        table->Configs.push_back({level, reward, 0});
        reward -= 1;
    }
    table->Configs.back().cash_total = 100;
    table->Validate();
    return table;
}

class PlayerDataLevelRewardTest : public ::testing::Test {
protected:
    // A player restored with these values, then given the table as the loading page does.
    void Start(int completeLevel, float cash, std::initializer_list<int> levels, int slotWins = 0) {
        player.CompleteLevel().SetValue(completeLevel);
        player.Cash().SetValue(cash);
        player.CurrentLevelSlotCashRewardCount().SetValue(slotWins);
        // Last, because the record is chosen from the values set above.
        player.UseLevelRewardTable(Table(levels));
    }

    int CurrentLevel() const {
        // 0 stands for "no record"; the tables here start at level 1, so it cannot be mistaken for
        // a milestone.
        const auto& record = player.CurrentLevelRewardConfig();
        return record ? record->complete_level : 0;
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    PlayerData& player = PlayerData::Instance();
};

TEST_F(PlayerDataLevelRewardTest, ANewPlayersSlotWinIsWorthTheWholeFirstReward) {
    Start(0, 0, {1, 3, 6});
    EXPECT_EQ(CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(player.GetCurrentLevelCashSlotReward(), 5.f);
}

TEST_F(PlayerDataLevelRewardTest, LaterAWinIsATenthOfTheNextMilestoneAbove) {
    // Level 3 is itself a milestone but already passed, so the record is 6, the next one strictly
    // above. Its reward is 3, and a tenth of that is 0.3.
    Start(3, 6.f, {1, 3, 6});
    EXPECT_EQ(CurrentLevel(), 6);
    EXPECT_FLOAT_EQ(player.GetCurrentLevelCashSlotReward(), 0.3f);
}

TEST_F(PlayerDataLevelRewardTest, PastTheLastMilestoneTheRecordStaysOrBecomesTheLast) {
    Start(5, 6.f, {1, 3, 6});
    EXPECT_EQ(CurrentLevel(), 6);
    player.LevelUp(); // 6
    player.LevelUp(); // 7: no record above
    EXPECT_EQ(player.CompleteLevel().Value(), 7);
    EXPECT_EQ(CurrentLevel(), 6);

    Start(7, 6.f, {1, 3, 6, 10});
    EXPECT_EQ(CurrentLevel(), 10); // a table with more milestones moves it on

    // Starting already past the end, with no record yet.
    Engine::MainLoop nextRun{Engine::ClockKind::Virtual};
    // Fetched once the second loop exists, then given its values before the table, in the same
    // order as Start.
    PlayerData& restarted = PlayerData::Instance();
    restarted.CompleteLevel().SetValue(7);
    restarted.Cash().SetValue(6.f);
    restarted.UseLevelRewardTable(Table({1, 3, 6}));
    ASSERT_TRUE(restarted.CurrentLevelRewardConfig().has_value());
    EXPECT_EQ(restarted.CurrentLevelRewardConfig()->complete_level, 6);
}

TEST_F(PlayerDataLevelRewardTest, ReachingAMilestoneRestartsTheSlotWinCount) {
    Start(5, 6.f, {1, 3, 6, 10}, 2);
    EXPECT_EQ(CurrentLevel(), 6);
    EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), 2); // the first record set keeps it
    // 5 becomes 6, which is the current milestone: the record moves on to 10 and the two counted
    // wins are dropped.
    player.LevelUp();
    EXPECT_EQ(CurrentLevel(), 10);
    EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), 0);
}

TEST_F(PlayerDataLevelRewardTest, BetweenMilestonesTheSlotWinCountCarriesOn) {
    Start(3, 6.f, {1, 3, 6, 10}, 2);
    // 3 becomes 4, still below the milestone at 6, so neither the record nor the count changes.
    player.LevelUp();
    EXPECT_EQ(player.CompleteLevel().Value(), 4);
    EXPECT_EQ(CurrentLevel(), 6);
    EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), 2);
}

TEST_F(PlayerDataLevelRewardTest, TheFirstPaymentMovesANewPlayerOnToTheNextMilestone) {
    Start(0, 0, {1, 3, 6}, 1);
    // The completed level stays 0; the cash alone moves the record from 1 to 3. That record pays
    // 4, so a win is now worth a tenth, 0.4, instead of the whole reward.
    player.Cash().SetValue(5.5f); // the level-1 reward arrived
    player.GetCurrentLevelConfig();
    EXPECT_EQ(CurrentLevel(), 3);
    EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), 0);
    EXPECT_FLOAT_EQ(player.GetCurrentLevelCashSlotReward(), 0.4f);
}

TEST_F(PlayerDataLevelRewardTest, WithoutATableLevelsStillAdvanceAndTheGapIsLogged) {
    // Covers both the level-up and the reward query below, which together may log one error only.
    KorvoFramework::Testing::LogCapture errors(Engine::LogLevel::Error);
    player.LevelUp();
    EXPECT_EQ(player.CompleteLevel().Value(), 1);
    EXPECT_FALSE(player.CurrentLevelRewardConfig().has_value());
    EXPECT_EQ(player.GetCurrentLevelCashSlotReward(), 0.f);
    EXPECT_EQ(errors.Messages().size(), 1u);
}

} // namespace
} // namespace Tesselle::Data
