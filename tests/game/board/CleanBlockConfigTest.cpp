/*
 * Checks how a CleanBlockConfig draws a count for each colour and lays the colours out on a board
 * of ten by ten cells. The rule on the spread is tested with scripted draws, so each accepted or
 * refused set is known in advance. The layout rules are tested over many seeds of GameRandom, with
 * Draw giving both the counts and the board made from them. The last test covers GameRandom
 * itself, on which that repetition rests.
 */
#include "game/board/CleanBlockConfig.h"
#include "game/board/GameRandom.h"
#include "tests/game/board/ScriptedRandom.h"

#include "engine/core/MainLoop.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <stdexcept>

namespace Tesselle::UI::Game {
namespace {

using Testing::ScriptedRandom;

// Four drawn colours of 5 to 24 blocks leave purple at least 4 of the 100.
CleanBlockConfig FiveColours() {
    CleanBlockConfig config;
    config.ImageNames = {"red", "yellow", "blue", "green", "purple"};
    config.TotalCount = 100;
    // The last colour has no limits of its own, hence the -1: it takes whatever the drawn colours
    // leave of TotalCount.
    config.LimitCountMinList = {5, 5, 5, 5, -1};
    config.LimitCountMaxList = {25, 25, 25, 25, -1};
    return config;
}

CleanBlockConfig WideLimits() {
    CleanBlockConfig config = FiveColours();
    // The scripted draws reach 33, which the limits of FiveColours would not allow. These limits
    // let them through, so that the spread alone decides.
    config.LimitCountMinList = {0, 0, 0, 0, -1};
    config.LimitCountMaxList = {50, 50, 50, 50, -1};
    return config;
}

// The spread is the sum of the squared distances from 20 over all five counts. For 30, 10, 25 and
// 20 the fifth colour gets 15, which makes 100 + 100 + 25 + 0 + 25 = 250. The cases with 258 and
// 260 stand on either side of the limit.
struct SpreadCase {
    std::vector<int> drawn; // the four drawn counts; the fifth colour takes the rest of 100
    int spread;
    bool accepted;
};

class SpreadRuleTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadRuleTest, CountsSpreadingLessThan260AroundTwentyAreDrawnAgain) {
    const SpreadCase& c = GetParam();
    // Leaves 14 for the fifth colour and spreads 272, so it is accepted whenever it is reached.
    const std::vector<int> fallback{30, 10, 26, 20};
    std::deque<int> draws(c.drawn.begin(), c.drawn.end());
    draws.insert(draws.end(), fallback.begin(), fallback.end());
    ScriptedRandom random(draws);

    const std::vector<int> counts = WideLimits().MakeLimitCountList(random);

    std::vector<int> expected = c.accepted ? c.drawn : fallback;
    expected.push_back(100 - std::accumulate(expected.begin(), expected.end(), 0));
    EXPECT_EQ(counts, expected);
    // An accepted first set leaves the four fallback draws unread, while a refused one uses them
    // up. This shows that exactly one new set was drawn.
    EXPECT_EQ(random.Left(), c.accepted ? fallback.size() : 0u);
    std::vector<int> all = c.drawn;
    all.push_back(100 - std::accumulate(all.begin(), all.end(), 0));
    EXPECT_EQ(CleanBlockConfig::Spread(all), c.spread);
}

INSTANTIATE_TEST_SUITE_P(Board, SpreadRuleTest,
                         ::testing::Values(SpreadCase{{20, 20, 20, 20}, 0, false},
                                           SpreadCase{{30, 10, 25, 20}, 250, false},
                                           SpreadCase{{33, 11, 18, 18}, 258, false},
                                           SpreadCase{{33, 11, 17, 19}, 260, true},
                                           SpreadCase{{30, 10, 26, 20}, 272, true}));

TEST(CleanBlockConfigTest, ImpossibleLimitsFailInsteadOfDrawingForever) {
    CleanBlockConfig none = FiveColours();
    none.ImageNames.clear();
    ScriptedRandom noDraws({});
    EXPECT_THROW(none.MakeLimitCountList(noDraws), std::invalid_argument);

    CleanBlockConfig even = FiveColours();
    // The upper limit is exclusive, so each draw can only be 20. The fifth colour then gets 20 as
    // well, the spread is 0 each time and no further draw could help.
    even.LimitCountMinList = {20, 20, 20, 20, -1};
    even.LimitCountMaxList = {21, 21, 21, 21, -1};
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    EXPECT_THROW(even.MakeLimitCountList(loop.Service<GameRandom>()), std::runtime_error);
}

struct Board {
    std::vector<int> counts;
    std::vector<std::string> names;
};

// The board a seed draws, with the counts it drew first (MakeItems starts with the same draws).
Board Draw(const CleanBlockConfig& config, std::uint32_t seed) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    GameRandom& random = loop.Service<GameRandom>();
    random.Seed(seed);
    Board board{config.MakeLimitCountList(random), {}};
    // Winds the generator back. Without this, MakeItems would draw other counts than those kept in
    // the board, and the tests would compare unrelated numbers.
    random.Seed(seed);
    board.names = config.MakeItems(10, 10, random);
    return board;
}

TEST(CleanBlockConfigTest, CountsAddingUpToTheCellsAreLaidExactly) {
    const CleanBlockConfig config = FiveColours();
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        const Board board = Draw(config, seed);
        ASSERT_EQ(board.names.size(), 100u);
        // The counts add up to 100, the number of cells, so each colour must appear exactly as
        // often as it was drawn.
        for (std::size_t k = 0; k < config.ImageNames.size(); ++k)
            EXPECT_EQ(std::count(board.names.begin(), board.names.end(), config.ImageNames[k]),
                      board.counts[k])
                << config.ImageNames[k] << " with seed " << seed;
    }
}

TEST(CleanBlockConfigTest, TheLastColourStaysOutOfTheLowerHalfWhileOthersRemain) {
    const CleanBlockConfig config = FiveColours();
    int lowerHalfPlacements = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const Board board = Draw(config, seed);
        const int othersTotal = 100 - board.counts.back();
        int othersPlaced = 0;
        // Cells 0 to 49 are the lower half, visited in the order of their index. If the other
        // colours total 30, they must fill cells 0 to 29, and purple may first appear in cell 30.
        for (int cell = 0; cell < 50; ++cell) {
            if (board.names[cell] != "purple") {
                ++othersPlaced;
                continue;
            }
            ++lowerHalfPlacements;
            ASSERT_EQ(othersPlaced, othersTotal) << "purple in cell " << cell << " with seed " << seed;
        }
    }
    // Seeds whose other colours fill fewer than 50 cells do put purple low: the rule was tested.
    EXPECT_GT(lowerHalfPlacements, 0);
}

TEST(CleanBlockConfigTest, AColourCountedOneOrLessIsPlacedAtMostOnce) {
    CleanBlockConfig config = FiveColours();
    // With the exclusive upper limit of 2, red is drawn as 0 or 1.
    config.LimitCountMinList = {0, 30, 20, 5, -1};
    config.LimitCountMaxList = {2, 40, 30, 40, -1};
    int placedOnce = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const Board board = Draw(config, seed);
        const auto reds = std::count(board.names.begin(), board.names.end(), "red");
        ASSERT_LE(reds, 1) << "seed " << seed;
        placedOnce += static_cast<int>(reds);
    }
    // Guards the test itself: the limit above would also hold if red were never placed.
    EXPECT_GT(placedOnce, 0);
}

TEST(CleanBlockConfigTest, CountsShortOfTheCellsStillFillTheBoardWithConfiguredColours) {
    CleanBlockConfig config = FiveColours();
    // Only 60 blocks are counted for 100 cells, so the remaining 40 have to be filled beyond the
    // counts. The draws reach 14 at most, 56 together, which leaves purple at least 4.
    config.TotalCount = 60;
    config.LimitCountMinList = {1, 1, 1, 1, -1};
    config.LimitCountMaxList = {15, 15, 15, 15, -1};
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        const Board board = Draw(config, seed);
        ASSERT_EQ(board.names.size(), 100u);
        // At least, not exactly, since the extra cells can raise a colour above its count.
        for (std::size_t k = 0; k < config.ImageNames.size(); ++k)
            EXPECT_GE(std::count(board.names.begin(), board.names.end(), config.ImageNames[k]),
                      board.counts[k]);
        for (const std::string& name : board.names)
            ASSERT_NE(config.IndexOf(name), -1) << name;
    }
}

TEST(GameRandomTest, ASeedRepeatsItsDrawsAndAnEmptyRangeGivesItsStart) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    GameRandom& random = loop.Service<GameRandom>();
    random.Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(random.Range(0, 1000));
    random.Seed(7);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i)
        second.push_back(random.Range(0, 1000));
    EXPECT_EQ(first, second);
    // A generator that gave one constant value would pass the comparison above, so the draws must
    // also differ among themselves.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 20);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
    for (int i = 0; i < 100; ++i) {
        const int draw = random.Range(3, 5);
        // The end of the range is never drawn, which the limits of the colour counts rely on too.
        ASSERT_TRUE(draw == 3 || draw == 4);
    }
}

} // namespace
} // namespace Tesselle::UI::Game
