/*
 * Checks how a slot cash table is read: which row a completed level selects, and how a row's
 * weights become draw thresholds. Small tables built in memory pin the row rules of the popup and
 * the charge meter, which differ for completed level 0 when the first row starts higher. The last
 * test parses the asset in the source tree, so a bad edit of the data shows here too.
 */
#include "game/slot/SlotCashRewardConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Tesselle::UI::Slot {
namespace {

SlotCashRewardConfig Rows(std::vector<int> levels) {
    SlotCashRewardConfig table;
    for (int level : levels) {
        SlotCashConfig row;
        row.level = level;
        row.blocks_need = 10 + level;
        table.Configs.push_back(row);
    }
    return table;
}

struct RowCase {
    const char* name;
    std::vector<int> levels;
    int completeLevel;
    int popupRow;  // the level of the row the popup picks
    int chargeRow; // the level of the row the charge meter picks
};

class SlotRowTest : public ::testing::TestWithParam<RowCase> {};

// A row holds from its own level up to the next row's: with rows at 0, 10 and 30, level 29 still
// belongs to row 10 and 500 to row 30. Level 1 with rows at 2 and 10 lies below the table, and
// both rules then take the last row.
TEST_P(SlotRowTest, BothRulesPickTheRowWhoseRangeHoldsTheLevel) {
    const RowCase& c = GetParam();
    const SlotCashRewardConfig table = Rows(c.levels);
    ASSERT_NE(table.PopupRowFor(c.completeLevel), nullptr);
    ASSERT_NE(table.ChargeRowFor(c.completeLevel), nullptr);
    EXPECT_EQ(table.PopupRowFor(c.completeLevel)->level, c.popupRow);
    EXPECT_EQ(table.ChargeRowFor(c.completeLevel)->level, c.chargeRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotRowTest,
                         ::testing::Values(RowCase{"AtARowsLevel", {0, 10, 30}, 10, 10, 10},
                                           RowCase{"InsideARange", {0, 10, 30}, 29, 10, 10},
                                           RowCase{"PastTheLastRow", {0, 10, 30}, 500, 30, 30},
                                           RowCase{"NothingPassed", {0, 10, 30}, 0, 0, 0},
                                           // The popup takes the first row at 0; the meter reads
                                           // 0 as 1, below every row, so the last row.
                                           RowCase{"NothingPassedBelowTheFirstRow", {2, 10}, 0, 2, 10},
                                           RowCase{"BelowTheFirstRow", {2, 10}, 1, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotRowTest, AnEmptyTableSelectsNothing) {
    const SlotCashRewardConfig table;
    EXPECT_EQ(table.PopupRowFor(3), nullptr);
    EXPECT_EQ(table.ChargeRowFor(0), nullptr);
}

TEST(SlotThresholdTest, PositiveWeightsAddUpInTheDrawsOrder) {
    SlotCashConfig row;
    row.nomatch_rate = 50;
    row.cash_rate = 30;
    row.crush_rate = 20;
    row.jackpot_rate = -4; // 0 or less leaves the type out
    // Starts at a value that is not the sum: 100 afterwards shows that the call sets the total,
    // where adding to it would give 99.
    int total = -1;
    const std::vector<SlotCashConfig::SlotRewardInfo> thresholds = row.CurrentSlotInfo(total);
    ASSERT_EQ(thresholds.size(), 3u);
    EXPECT_EQ(total, 100);
    EXPECT_EQ(thresholds[0].rewardType, SlotRewardType::NoMatch);
    EXPECT_EQ(thresholds[0].rate, 50);
    EXPECT_EQ(thresholds[1].rewardType, SlotRewardType::Cash);
    // Each threshold is the running sum so far: 50, then 50 + 30, then 80 + 20, so the last equals
    // the total.
    EXPECT_EQ(thresholds[1].rate, 80);
    EXPECT_EQ(thresholds[2].rewardType, SlotRewardType::Hammer);
    EXPECT_EQ(thresholds[2].rate, 100);
}

TEST(SlotTableAssetTest, TheShippedTableAscendsAndChargesEveryLevel) {
    std::ifstream in(std::string(TESSELLE_SOURCE_DIR) +
                     "/assets/AddressAssets/Slot/SlotCashRewardConfig.asset");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const SlotCashRewardConfig table = SlotCashRewardConfig::Parse(text.str());
    ASSERT_FALSE(table.Configs.empty());
    // With the first row at 0 no completed level lies below the table, so the fallback to the last
    // row is not needed.
    EXPECT_EQ(table.Configs.front().level, 0);
    for (std::size_t i = 0; i < table.Configs.size(); ++i) {
        EXPECT_GT(table.Configs[i].blocks_need, 0) << "row " << i;
        int total = 0;
        table.Configs[i].CurrentSlotInfo(total);
        EXPECT_GT(total, 0) << "row " << i;
        // Row 0 has no row before it, and i - 1 would wrap around.
        if (i > 0) {
            EXPECT_GT(table.Configs[i].level, table.Configs[i - 1].level) << "row " << i;
        }
    }
}

} // namespace
} // namespace Tesselle::UI::Slot
