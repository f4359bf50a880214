#include "engine/scene/RectTransform.h"
#include "game/board/GameRandom.h"
#include "tests/game/home/BoardFixture.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

using Testing::BoardFixture;

// A chessboard of blue and green with red pairs in the bottom row: one at columns 0-1, one
// at 3-4, one at 6-7, as many as asked; a lone yellow at row 5 to tap.
BoardFixture::Picture Pairs(int count) {
    BoardFixture::Picture picture = BoardFixture::Chessboard();
    for (int pair = 0; pair < count; ++pair) {
        picture[9][static_cast<std::size_t>(3 * pair)] = 'R';
        picture[9][static_cast<std::size_t>(3 * pair + 1)] = 'R';
    }
    picture[4][5] = 'Y';
    return picture;
}

class HintTest : public BoardFixture {
protected:
    // Restarts the hint's wait now, by tapping the lone yellow block.
    void RestartHintWait() {
        Engine::Task<void> tap = Tap(5, 5);
        Finish(tap);
        ASSERT_TRUE(controller->IsHintPending());
    }
    bool Pulsing(int row, int column) const {
        return BlockAt(row, column)->Transform().LocalScale() != Engine::Vector2(1, 1);
    }
};

TEST_F(HintTest, FiveSecondsAfterATapTheFirstOfTwoGroupsPulsesAndNeverTheLast) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        loop.Service<GameRandom>().Seed(seed);
        LayBoard(Pairs(2));
        RestartHintWait();
        loop.RunFrames(FramesFor(5000) - 1);
        EXPECT_TRUE(controller->HintAniTweens().empty()) << "not before 5 s";
        loop.RunFrames(1);
        ASSERT_EQ(controller->HintAniTweens().size(), 2u) << "seed " << seed;
        loop.RunFrames(FramesFor(300)); // up to 1.05 at the top of the pulse
        EXPECT_EQ(BlockAt(0, 0)->Transform().LocalScale(), Engine::Vector2(1.05f, 1.05f));
        EXPECT_TRUE(Pulsing(0, 1));
        EXPECT_FALSE(Pulsing(0, 3)) << "the last group is never hinted";
        EXPECT_FALSE(Pulsing(0, 4));
    }
}

TEST_F(HintTest, ASingleGroupIsHintedAndATapStopsThePulseAtFullSize) {
    LayBoard(Pairs(1));
    RestartHintWait();
    loop.RunFrames(FramesFor(5000) + FramesFor(450));
    ASSERT_TRUE(Pulsing(0, 0));
    EXPECT_FALSE(controller->IsHintPending()) << "the wait is over";
    controller->StopHintDelayAnimate();
    EXPECT_FALSE(Pulsing(0, 0));
    EXPECT_FALSE(Pulsing(0, 1));
    EXPECT_TRUE(controller->HintAniTweens().empty());
    loop.RunFrames(FramesFor(1200));
    EXPECT_FALSE(Pulsing(0, 0)) << "the pulse is gone, not paused";
}

TEST_F(HintTest, ATapStopsThePendingWaitAndStartsItAfresh) {
    LayBoard(Pairs(1));
    RestartHintWait();
    loop.RunFrames(FramesFor(4000));
    RestartHintWait();
    loop.RunFrames(FramesFor(4000));
    EXPECT_TRUE(controller->HintAniTweens().empty()) << "4 s after the second tap";
    loop.RunFrames(FramesFor(1000));
    EXPECT_EQ(controller->HintAniTweens().size(), 2u);
}

} // namespace
} // namespace Tesselle::UI::Game
