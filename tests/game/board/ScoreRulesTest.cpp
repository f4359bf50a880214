/*
 * Checks the points for each block of a group and the cumulative target for each level, including
 * levels whose target no longer fits an int.
 */
#include "game/board/ScoreRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace Tesselle::UI::Game {
namespace {

// Adds up the blocks by their zero-based position; a group of two gives 10 + 30 = 40.
int GroupScore(int size) {
    int total = 0;
    for (int position = 0; position < size; ++position)
        total += ScoreRules::BlockScore(position);
    return total;
}

TEST(ScoreRulesTest, AGroupPaysTenTimesItsSizeSquared) {
    for (auto [size, expected] :
         std::vector<std::pair<int, int>>{{1, 10}, {2, 40}, {5, 250}, {10, 1000}, {13, 1690}})
        EXPECT_EQ(GroupScore(size), expected) << "group of " << size;
    EXPECT_EQ(ScoreRules::BlockScore(0), 10);
    EXPECT_EQ(ScoreRules::BlockScore(1), 30);
}

TEST(ScoreRulesTest, TargetScoreIsCumulativeAndEachLevelAsksOneHundredMore) {
    for (auto [level, expected] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1600}, {2, 3300}, {3, 5100}, {4, 7000}})
        EXPECT_EQ(ScoreRules::TargetScore(level), expected) << "level " << level;
    for (int level = 2; level <= 200; ++level)
        ASSERT_EQ(ScoreRules::TargetScore(level) - ScoreRules::TargetScore(level - 1),
                  1600 + 100 * (level - 1));
}

TEST(ScoreRulesTest, AnAbsurdLevelNeverWrapsToAnEasyTarget) {
    // Level 6400 comes to 2,057,920,000, which still fits below the int limit of 2,147,483,647.
    // Level 7000 would pass it with the first term alone, 2,449,650,000, so the target stays at
    // the maximum.
    EXPECT_EQ(ScoreRules::TargetScore(6400), 100 * (6400 * 6399 / 2) + 1600 * 6400);
    EXPECT_EQ(ScoreRules::TargetScore(7000), std::numeric_limits<int>::max());
    EXPECT_EQ(ScoreRules::TargetScore(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

} // namespace
} // namespace Tesselle::UI::Game
