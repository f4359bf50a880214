/*
 * Checks BoardGravity::Settle, which updates an occupancy in place and returns the moves that lead
 * there. The table cases replay those moves on a drawn board and compare pictures, one test fixes
 * the exact move list, and the last one checks general rules on 200 random boards. A cell index is
 * the row times ten plus the column, with row 0 at the bottom, so falling and shifting left both
 * lead to a smaller index.
 */
#include "game/board/BoardGravity.h"
#include "tests/game/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <random>

namespace Tesselle::UI::Game {
namespace {

using Testing::BoardPicture;

// One board before and after settling, both drawn with the top row first. The name becomes part of
// the test's name, so it must be unique and made of characters that GoogleTest accepts there.
struct SettleCase {
    const char* name;
    BoardPicture::Rows before;
    BoardPicture::Rows after;
};

class SettleTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, BlocksFallAndEmptyColumnsCloseToTheLeft) {
    BoardPicture picture(GetParam().before);
    BoardGravity::Occupancy cells = picture.Occupancy();
    // Apply throws when a move starts at an empty cell or ends on a filled one, so this also
    // checks that the moves can be carried out in the order they are returned.
    picture.Apply(BoardGravity::Settle(cells));
    EXPECT_EQ(picture.Draw(), GetParam().after);
    // Settle has changed cells by now, while the picture has changed only through the moves.
    // Comparing them shows that both results tell the same story.
    EXPECT_EQ(cells, picture.Occupancy()) << "the occupancy follows the moves";
}

// The lower case letters in the bottom rows differ from those above, so blocks that changed places
// within a column would show up. In the second case columns 2 and 5 are empty: D goes from column
// 3 to 2, past one gap, and G from column 6 to 4, past two.
INSTANTIATE_TEST_SUITE_P(
    Board, SettleTest,
    ::testing::Values(SettleCase{"ColumnZeroEmptiedShiftsEveryOtherColumnByOne",
                                 {".BCDEFGHIJ", ".BCDEFGHIJ", ".BCDEFGHIJ", ".BCDEFGHIJ", ".BCDEFGHIJ",
                                  ".BCDEFGHIJ", ".BCDEFGHIJ", ".BCDEFGHIJ", ".bcdefghij", ".bcdefghij"},
                                 {"BCDEFGHIJ.", "BCDEFGHIJ.", "BCDEFGHIJ.", "BCDEFGHIJ.", "BCDEFGHIJ.",
                                  "BCDEFGHIJ.", "BCDEFGHIJ.", "BCDEFGHIJ.", "bcdefghij.", "bcdefghij."}},
                      SettleCase{"ColumnsTwoAndFiveEmptiedShiftThreeFourByOneAndSixToNineByTwo",
                                 {"AB.DE.GHIJ", "AB.DE.GHIJ", "AB.DE.GHIJ", "AB.DE.GHIJ", "AB.DE.GHIJ",
                                  "AB.DE.GHIJ", "AB.DE.GHIJ", "AB.DE.GHIJ", "ab.de.ghij", "ab.de.ghij"},
                                 {"ABDEGHIJ..", "ABDEGHIJ..", "ABDEGHIJ..", "ABDEGHIJ..", "ABDEGHIJ..",
                                  "ABDEGHIJ..", "ABDEGHIJ..", "ABDEGHIJ..", "abdeghij..", "abdeghij.."}},
                      SettleCase{
                          "ABlockWithThreeEmptyCellsBelowFallsThreeRowsOntoTheBlockBelow",
                          {"Z.........", "Y.........", "X.........", "W.........", "V.........", "U.........",
                           "..........", "..........", "..........", "S........."},
                          // U has rows 1 to 3 empty below it: it lands on S and the blocks above follow it
                          {"..........", "..........", "..........", "Z.........", "Y.........", "X.........",
                           "W.........", "V.........", "U.........", "S........."}},
                      SettleCase{"PartlyEmptiedColumnsOnlyFall",
                                 {"A.C.......", "A.C.......", "..C.......", "A.........", "..C.......",
                                  "A.........", "..........", "A.C.......", ".BC.......", "ABC......."},
                                 {"..........", "..........", "..........", "..C.......", "A.C.......",
                                  "A.C.......", "A.C.......", "A.C.......", "ABC.......", "ABC......."}},
                      SettleCase{"FallenBlocksOfAColumnRightOfAnEmptiedOneShiftAsWell",
                                 {"..........", "..........", "..........", "..........", "..........",
                                  "..........", "..........", "..c.......", "..........", "a.b......."},
                                 {"..........", "..........", "..........", "..........", "..........",
                                  "..........", "..........", "..........", ".c........", "ab........"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardGravityTest, ABlockThatFallsAndShiftsShiftsFromWhereItFell) {
    BoardPicture picture({"..........", "..........", "..........", "..........", "..........", "..........",
                          "..........", "..c.......", "..........", "a.b......."});
    BoardGravity::Occupancy cells = picture.Occupancy();
    const std::vector<BlockMove> moves = BoardGravity::Settle(cells);
    // Column 1 is empty, so b shifts from cell 2 to 1. The c at cell 22 first falls to 12, on top
    // of where b stood, and then shifts to 11. Its second move has to start at 12, since cell 22
    // is empty by then. The comparison also fixes the order, with row 0 finished before c moves.
    EXPECT_EQ(moves, (std::vector<BlockMove>{{2, 1, BlockMoveKind::Shift},
                                             {22, 12, BlockMoveKind::Fall},
                                             {12, 11, BlockMoveKind::Shift}}));
}

TEST(BoardGravityTest, AnySettledBoardIsPackedDownAndLeftWithEveryColumnInItsOrder) {
    // The standard fixes the output of std::mt19937 for a given seed, and the code takes plain
    // remainders instead of a library distribution. The same boards therefore come up on each run
    // and platform, and a failing round can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        BoardGravity::Occupancy cells{};
        // Gives each block its starting index as identity, with -1 for an empty cell. Occupancy
        // alone could not show that two blocks had changed places.
        std::array<int, BoardGrid::CellCount> ids{};
        for (int index = 0; index < BoardGrid::CellCount; ++index) {
            cells[index] = random() % 3 != 0;
            ids[index] = cells[index] ? index : -1;
        }
        // Whole columns go now and then, so closing is exercised as well as falling.
        for (int column = 0; column < BoardGrid::ColumnCount; ++column)
            if (random() % 4 == 0)
                for (int row = 0; row < BoardGrid::RowCount; ++row) {
                    cells[BoardGrid::Index(row, column)] = false;
                    ids[BoardGrid::Index(row, column)] = -1;
                }

        // Holds the blocks of each column from the bottom up. Empty columns are left out, because
        // settling closes them and the remaining columns should keep their order.
        std::vector<std::vector<int>> columnsBefore;
        for (int column = 0; column < BoardGrid::ColumnCount; ++column) {
            std::vector<int> stack;
            for (int row = 0; row < BoardGrid::RowCount; ++row)
                if (ids[BoardGrid::Index(row, column)] != -1)
                    stack.push_back(ids[BoardGrid::Index(row, column)]);
            if (!stack.empty())
                columnsBefore.push_back(stack);
        }

        // Settle runs once, before the first pass, so cells already holds the final state while
        // ids is brought up to date move by move. The assertions thus judge each move against the
        // board as the earlier moves left it.
        for (const BlockMove& move : BoardGravity::Settle(cells)) {
            ASSERT_NE(ids[move.From], -1);
            ASSERT_EQ(ids[move.To], -1);
            // A fall must stay in its column and a shift must stay in its row, both towards a
            // smaller index.
            if (move.Kind == BlockMoveKind::Fall)
                ASSERT_TRUE(move.To < move.From &&
                            BoardGrid::Column(move.To) == BoardGrid::Column(move.From));
            else
                ASSERT_TRUE(move.To < move.From && BoardGrid::Row(move.To) == BoardGrid::Row(move.From));
            ids[move.To] = ids[move.From];
            ids[move.From] = -1;
        }

        std::vector<std::vector<int>> columnsAfter;
        for (int column = 0; column < BoardGrid::ColumnCount; ++column) {
            std::vector<int> stack;
            // Set at the first empty cell going up. A block found after that would be hanging over
            // a hole.
            bool gap = false;
            for (int row = 0; row < BoardGrid::RowCount; ++row) {
                const int id = ids[BoardGrid::Index(row, column)];
                // The replayed ids and the occupancy that Settle wrote must agree cell by cell.
                ASSERT_EQ(id != -1, cells[BoardGrid::Index(row, column)]);
                if (id == -1)
                    gap = true;
                else
                    ASSERT_FALSE(gap) << "a block above an empty cell in round " << round;
                if (id != -1)
                    stack.push_back(id);
            }
            if (!stack.empty()) {
                // Each filled column adds one entry, so the size equals the column number only
                // while no column was skipped. With columns 0 and 1 filled, 2 empty and 3 filled,
                // the size is 2 at column 3 and the check fails.
                ASSERT_EQ(columnsAfter.size(), static_cast<std::size_t>(column))
                    << "an empty column left of it";
                columnsAfter.push_back(stack);
            }
        }
        // The ids must match in order, both within each column and from column to column.
        EXPECT_EQ(columnsAfter, columnsBefore) << "round " << round;
    }
}

} // namespace
} // namespace Tesselle::UI::Game
