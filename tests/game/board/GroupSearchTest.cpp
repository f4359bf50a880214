/*
 * Checks how a tapped block's group is found, how a whole board is split into groups, and the cell
 * arithmetic and removal order around them. Boards are drawn as ten strings with the top row
 * first, while cells are numbered from the bottom left, row times ten plus column. BoardPicture
 * turns a drawing into the colours that GroupSearch reads, and the expected results are plain cell
 * indices. Several tests compare exact order, so a search that finds the same cells in another
 * sequence fails.
 */
#include "game/board/GroupSearch.h"
#include "game/board/RemovalOrder.h"
#include "tests/game/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tesselle::UI::Game {
namespace {

using Testing::BoardPicture;

// Passes an empty list, so the search itself has to put the starting cell in; the size test relies
// on finding it at the front.
std::vector<int> GroupAt(const BoardPicture& picture, int index) {
    std::vector<int> group;
    GroupSearch::FindNearSame(picture.Colours(), index, group);
    return group;
}

struct GroupCase {
    // Becomes part of the test's name, so it must be unique within the suite and use only
    // characters GoogleTest accepts there, which rules out spaces.
    const char* name;
    BoardPicture::Rows picture;
    // Counted from the bottom: row 0 is the last string of the picture.
    int row;
    int column;
    std::size_t expectedSize;
};

class GroupSizeTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupSizeTest, FindsTheConnectedSameColouredRegion) {
    const GroupCase& c = GetParam();
    BoardPicture picture(c.picture);
    const std::vector<int> group = GroupAt(picture, BoardGrid::Index(c.row, c.column));
    EXPECT_EQ(group.size(), c.expectedSize);
    // Stops here on an empty result, because front() on an empty vector is undefined.
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group.front(), BoardGrid::Index(c.row, c.column)) << "the tapped block comes first";
    // Duplicates are looked for in a sorted copy, since adjacent_find only notices equal
    // neighbours and the original order is still needed for front().
    std::vector<int> sorted = group;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no cell twice";
    for (int cell : group)
        EXPECT_EQ(picture.Colours()[cell], picture.Colours()[group.front()]);
}

// The expected sizes can be counted off the pictures. The winding region starts at row 0, column 4
// and has 3, 2, 2 and 5 cells from the bottom row up, which makes 12; the two A cells at the
// bottom left belong to it only by way of the long path round. The ring along the edges has 100 -
// 64 = 36 cells.
INSTANTIATE_TEST_SUITE_P(
    Board, GroupSizeTest,
    ::testing::Values(GroupCase{"LoneBlock",
                                {"ABABABABAB", "BABABABABA", "ABABABABAB", "BABABABABA", "ABABABABAB",
                                 "BABABABABA", "ABABABABAB", "BABABABABA", "ABABABABAB", "BABABABABA"},
                                4,
                                4,
                                1},
                      GroupCase{"DiagonalContactIsNoGroup",
                                {"..........", "..........", "..........", "..........", "..........",
                                 "..........", "..........", "..........", ".A........", "A........."},
                                0,
                                0,
                                1},
                      GroupCase{"EmptyCellsSeparate",
                                {"..........", "..........", "..........", "..........", "..........",
                                 "..........", "..........", "..........", "..........", "AA.AA....."},
                                0,
                                0,
                                2},
                      GroupCase{"WindingRegionAroundOtherColours",
                                {"..........", "..........", "..........", "..........", "..........",
                                 "..........", "AAAAA.....", "A...A.....", "A.B.A.....", "AAB.A....."},
                                0,
                                4,
                                12},
                      GroupCase{"RegionAcrossTheEdges",
                                {"CCCCCCCCCC", "C........C", "C........C", "C........C", "C........C",
                                 "C........C", "C........C", "C........C", "C........C", "CCCCCCCCCC"},
                                9,
                                9,
                                36},
                      GroupCase{"WholeBoard",
                                {"DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD",
                                 "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD", "DDDDDDDDDD"},
                                5,
                                5,
                                100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupSearchTest, VisitsLeftRightBelowAboveDepthFirst) {
    // From the centre of a plus: left arm first, then (from the centre) right, below, above.
    BoardPicture picture({"..........", "..........", "..........", "..........", "..........", "..........",
                          "..........", "..A.......", ".AAA......", "..A......."});
    // Row 1, column 2 is cell 12, so the expected order is 12, 11, 13, 2, 22: minus ten is the row
    // below and plus ten the row above.
    const int centre = BoardGrid::Index(1, 2);
    EXPECT_EQ(GroupAt(picture, centre),
              (std::vector<int>{centre, centre - 1, centre + 1, centre - 10, centre + 10}));

    // A snake is followed to its end before the search backs up.
    BoardPicture snake({"..........", "..........", "..........", "..........", "..........", "..........",
                        "..........", "..........", "BB........", "BBB......."});
    // From 1 the search goes left to 0, up to 10 and right to 11, where it ends. Only then does it
    // return to 1 and take 2, although 2 touches the start directly.
    EXPECT_EQ(GroupAt(snake, 1), (std::vector<int>{1, 0, 10, 11, 2}));
}

TEST(GroupSearchTest, ExtendsASeededListWithoutRepeatingIt) {
    BoardPicture picture({"..........", "..........", "..........", "..........", "..........", "..........",
                          "..........", "..........", "..........", "AAA......."});
    // The start is already in the list here, unlike in GroupAt, and the search must neither add it
    // again nor clear what it was given.
    std::vector<int> group{1};
    GroupSearch::FindNearSame(picture.Colours(), 1, group);
    EXPECT_EQ(group, (std::vector<int>{1, 0, 2}));
}

TEST(GroupSearchTest, FindGroupsListsRegionsOfTwoOrMoreInOrderOfTheirLowestCell) {
    BoardPicture picture({"..........", "..........", "..........", "..........", "..........", "..........",
                          "..........", "......CC..", "B.BB.....A", "BAAC.C...A"});
    // The C cells at 3 and 5 have an empty cell between them, so each stands alone and is left
    // out. The group at 9 and 19 comes before the one at 12 and 13 because 9 is the lower first
    // cell, even though 19 is higher than both.
    const std::vector<std::vector<int>> groups = GroupSearch::FindGroups(picture.Colours());
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0], (std::vector<int>{0, 10}));
    EXPECT_EQ(groups[1], (std::vector<int>{1, 2}));
    EXPECT_EQ(groups[2], (std::vector<int>{9, 19}));
    EXPECT_EQ(groups[3], (std::vector<int>{12, 13}));
    EXPECT_EQ(groups[4], (std::vector<int>{26, 27}));
}

TEST(GroupSearchTest, FindGroupsOfABoardWithoutPairsIsEmpty) {
    // The lower half is fifty empty cells side by side, so the test also shows that empty cells do
    // not count as a group.
    BoardPicture picture({"ABABABABAB", "BABABABABA", "ABABABABAB", "BABABABABA", "ABABABABAB", "..........",
                          "..........", "..........", "..........", ".........."});
    EXPECT_TRUE(GroupSearch::FindGroups(picture.Colours()).empty());
}

TEST(RemovalOrderTest, SortsColumnByColumnFromTheLeftAndBottomToTopWithin) {
    std::vector<int> cells{BoardGrid::Index(3, 2), BoardGrid::Index(0, 5), BoardGrid::Index(1, 2),
                           BoardGrid::Index(9, 0), BoardGrid::Index(2, 2), BoardGrid::Index(0, 0)};
    RemovalOrder::Sort(cells);
    // The column decides first and the row second. Plain index order would be 0, 5, 12, 22, 32,
    // 90; here cell 90 moves up to second place because it lies in column 0, and cell 5 goes last.
    EXPECT_EQ(cells,
              (std::vector<int>{BoardGrid::Index(0, 0), BoardGrid::Index(9, 0), BoardGrid::Index(1, 2),
                                BoardGrid::Index(2, 2), BoardGrid::Index(3, 2), BoardGrid::Index(0, 5)}));
}

TEST(BoardGridTest, CellPositionsCentreTheBoardOnItsContainer) {
    EXPECT_EQ(BoardGrid::CellPosition(0), Engine::Vector2(-317, -317));
    EXPECT_EQ(BoardGrid::CellPosition(99), Engine::Vector2(313, 313));
    // Neighbouring cells are 70 apart: column 7 gives x = -317 + 7 * 70 = 173, and row 2 gives y =
    // -317 + 2 * 70 = -177.
    EXPECT_EQ(BoardGrid::CellPosition(BoardGrid::Index(2, 7)), Engine::Vector2(173, -177));
}

} // namespace
} // namespace Tesselle::UI::Game
