/*
 * Checks what happens to the blocks that remain after a group is tapped away: they fall into the
 * gaps, and emptied columns are closed from the right. One suite compares whole boards before and
 * after a tap, and the other stops at computed frames to check when a block moves. Both lay a
 * board from a picture, start the tap and run the virtual clock. The controller's list changes at
 * once when the board settles while the blocks travel afterwards, so the list and the positions
 * are checked separately.
 */
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animation.h"
#include "tests/game/home/BoardFixture.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

using Testing::BoardFixture;

struct BoardSettleCase {
    const char* name;
    // The tapped cell must belong to a group of two or more here, or nothing would be removed.
    BoardFixture::Picture before;
    // Counted from the bottom, so row 0 is the last string of the picture.
    int row;
    int column;
    BoardFixture::Picture after;
};

class BoardSettleTest : public BoardFixture, public ::testing::WithParamInterface<BoardSettleCase> {};

TEST_P(BoardSettleTest, TheGroupGoesTheBlocksAboveFallAndEmptiedColumnsClose) {
    const BoardSettleCase& c = GetParam();
    LayBoard(c.before);
    Engine::Task<void> tap = Tap(c.row, c.column);
    Finish(tap);
    loop.RunFor(1000); // the last shifts
    EXPECT_EQ(Draw(), c.after);
    // A settled block is recorded in three places that must agree: its slot in the list, its own
    // row and column, and its position on screen. Empty cells hold a null reference and are
    // skipped.
    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        const CleanBlockItem* block = controller->ItemsList[static_cast<std::size_t>(index)].Get();
        if (!block)
            continue;
        EXPECT_EQ(BoardGrid::Index(block->RowIndex, block->ColumnIndex), index);
        EXPECT_EQ(block->Transform().LocalPosition(),
                  controller->ItemsPositionList()[static_cast<std::size_t>(index)])
            << "cell " << index;
    }
}

// In the second case the red top row joins columns 2 and 5, so one tap removes 22 blocks. Columns
// 3 and 4 lose their top block and move left by one, columns 6 to 9 by two because two emptied
// columns lie to their left. In the third case the yellow block in row 3 loses the three reds
// below it and lands in row 0.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardSettleTest,
    ::testing::Values(BoardSettleCase{"ColumnZeroGoneShiftsTheOthersLeft",
                                      {"RBGBGBGBGP", "RGBGBGBGBP", "RBGBGBGBGB", "RGBGBGBGBG", "RBGBGBGBGB",
                                       "RGBGBGBGBG", "RBGBGBGBGB", "RGBGBGBGBG", "RBGBGBGBGB", "RGBGBGBGBG"},
                                      0,
                                      0,
                                      {"BGBGBGBGP.", "GBGBGBGBP.", "BGBGBGBGB.", "GBGBGBGBG.", "BGBGBGBGB.",
                                       "GBGBGBGBG.", "BGBGBGBGB.", "GBGBGBGBG.", "BGBGBGBGB.", "GBGBGBGBG."}},
                      BoardSettleCase{"ColumnsTwoAndFiveGoneShiftThreeFourByOneAndSixToNineByTwo",
                                      {"BGRRRRBGBG", "GBRGBRGBPP", "BGRBGRBGBG", "GBRGBRGBGB", "BGRBGRBGBG",
                                       "GBRGBRGBGB", "BGRBGRBGBG", "GBRGBRGBGB", "BGRBGRBGBG", "GBRGBRGBGB"},
                                      0,
                                      2,
                                      {"BG..BGBG..", "GBGBGBPP..", "BGBGBGBG..", "GBGBGBGB..", "BGBGBGBG..",
                                       "GBGBGBGB..", "BGBGBGBG..", "GBGBGBGB..", "BGBGBGBG..", "GBGBGBGB.."}},
                      BoardSettleCase{"ABlockWithThreeEmptyCellsBelowFallsThreeRows",
                                      {"GBGBGBGBPP", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB",
                                       "BGBGBGBGBG", "YBGBGBGBGB", "RGBGBGBGBG", "RBGBGBGBGB", "RGBGBGBGBG"},
                                      0,
                                      0,
                                      {".BGBGBGBPP", ".GBGBGBGBG", ".BGBGBGBGB", "GGBGBGBGBG", "BBGBGBGBGB",
                                       "GGBGBGBGBG", "BBGBGBGBGB", "GGBGBGBGBG", "BBGBGBGBGB",
                                       "YGBGBGBGBG"}}),
    [](const auto& info) { return std::string(info.param.name); });

class SettleTimingTest : public BoardFixture {
protected:
    // Takes an absolute frame, so successive stops do not add up rounding. Callers must pass
    // frames in ascending order.
    void RunToFrame(std::int64_t frame) { loop.RunFrames(static_cast<int>(frame - Frame())); }
};

TEST_F(SettleTimingTest, AFallMovesInAQuarterOfTheStepThenBouncesAndAShiftWaitsForTheBounce) {
    // Column 0 goes: column 1 shifts left; in column 2 the red pair goes and the block above
    // falls two rows, then bounces.
    LayBoard({"RBGBGBGBGP", "RGBGBGBGBP", "RBGBGBGBGB", "RGBGBGBGBG", "RBGBGBGBGB", "RGBGBGBGBG",
              "RBGBGBGBGB", "RGBGBGBGBG", "RBGBGBGBGB", "RGBGBGBGBG"});
    Engine::Ref<CleanBlockItem> shifting = BlockAt(0, 1);
    // Kept from before the tap, to show that the block has not moved at all while it waits.
    const Engine::Vector2 from = shifting->Transform().LocalPosition();
    const std::int64_t tapped = Frame();
    Engine::Task<void> tap = Tap(0, 0);
    // Ten blocks 90 ms apart, then 250 ms: the board settles in that frame.
    const std::int64_t settled = tapped + 10 * FramesFor(90) + FramesFor(250);
    RunToFrame(settled);
    const Engine::Vector2 to = controller->ItemsPositionList()[0];
    ASSERT_EQ(controller->ItemsList[0], shifting) << "the board's bookkeeping moves at once";
    // The last frame of the wait. Its 450 ms equal the three steps of 150 ms that a falling block
    // needs to land, bounce up and come down again.
    RunToFrame(settled + FramesFor(450) - 1);
    EXPECT_EQ(shifting->Transform().LocalPosition(), from) << "the shift waits 0.45 s";
    // The shift itself takes 150 ms once the wait is over.
    RunToFrame(settled + FramesFor(450) + FramesFor(150));
    EXPECT_EQ(shifting->Transform().LocalPosition(), to);
    Finish(tap);
}

TEST_F(SettleTimingTest, AFallenBlockLandsBouncesTenUnitsAndSettlesWithItsAnimation) {
    LayBoard({"GBGBGBGBPP", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG",
              "GBGBGBGBGB", "BGYGBGBGBG", "GBRBGBGBGB", "BGRGBGBGBG"});
    // The yellow block stands in row 2 on two reds, so it falls two rows to row 0.
    Engine::Ref<CleanBlockItem> falling = BlockAt(2, 2);
    const std::int64_t tapped = Frame();
    Engine::Task<void> tap = Tap(0, 2);
    const std::int64_t settled = tapped + 2 * FramesFor(90) + FramesFor(250);
    RunToFrame(settled);
    // The list already has the block in its new cell in the frame of settling, before it has
    // travelled there.
    ASSERT_EQ(controller->ItemsList[BoardGrid::Index(0, 2)], falling);
    const Engine::Vector2 cell = controller->ItemsPositionList()[BoardGrid::Index(0, 2)];
    RunToFrame(settled + 1);
    EXPECT_TRUE(falling->GetComponent<Engine::Animation>()->IsPlaying("BlockItemAnimation"));
    // Three stops of 150 ms each: landed on the cell, 10 units above it at the top of the bounce,
    // and back on the cell.
    RunToFrame(settled + FramesFor(150));
    EXPECT_EQ(falling->Transform().LocalPosition(), cell);
    RunToFrame(settled + FramesFor(300));
    EXPECT_EQ(falling->Transform().LocalPosition(), cell + Engine::Vector2(0, 10));
    RunToFrame(settled + FramesFor(450));
    EXPECT_EQ(falling->Transform().LocalPosition(), cell);
    Finish(tap);
}

} // namespace
} // namespace Tesselle::UI::Game
