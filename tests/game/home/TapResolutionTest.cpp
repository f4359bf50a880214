/*
 * Plays single taps on a laid-out board and checks what they remove and pay. Each test draws a
 * board from a picture, taps one cell, lets the tap's task finish and then reads the score, the
 * messages and the controller. The score lives in the shared player data, so changes are recorded
 * with their frame and compared with the moment of the tap. Labels may land after the task is
 * over, so the scoring test runs on before it reads the list.
 */
#include "engine/reactive/MessageBroker.h"
#include "engine/ui/Animation.h"
#include "game/board/BoardMessages.h"
#include "game/board/ScoreRules.h"
#include "game/data/PlayerData.h"
#include "tests/game/home/BoardFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace Tesselle::UI::Game {
namespace {

using Testing::BoardFixture;

class TapTest : public BoardFixture {
protected:
    // Every change of the score, with the frame it happened in.
    std::vector<std::pair<std::int64_t, int>> RecordScores() {
        // Subscribing comes first and clearing second: anything delivered while the subscription
        // is set up is dropped, so the list holds changes made after this call. Later changes go
        // to the member, not to the returned copy.
        scoreWatch = Data::PlayerData::Instance().ScoreInfo().Subscribe(
            [this](const int& score) { scores.emplace_back(Frame(), score); });
        scores.clear();
        return scores;
    }

    Engine::Subscription scoreWatch;
    std::vector<std::pair<std::int64_t, int>> scores;
};

TEST_F(TapTest, ALoneBlockOrADiagonalNeighbourRemovesNothingAndRestartsTheHint) {
    // R at row 0 column 0 touches its red neighbour only by a corner; the purple pair keeps
    // the board from ending.
    BoardFixture::Picture picture = Chessboard();
    // The picture lists its rows from the top, so index 9 is row 0 and index 8 is row 1: the two
    // red cells are (0,0) and (1,1).
    picture[9][0] = 'R';
    picture[8][1] = 'R';
    picture[0][8] = 'P';
    picture[0][9] = 'P';
    for (auto [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 5}}) {
        LayBoard(picture);
        const Picture before = Draw();
        // The reference turns false once its object is destroyed, so it tells a surviving block
        // from an equal one put in its place.
        Engine::Ref<CleanBlockItem> tapped = BlockAt(row, column);
        Engine::Task<void> tap = Tap(row, column);
        EXPECT_TRUE(tap.IsCompleted()) << "nothing to wait for";
        Finish(tap);
        EXPECT_EQ(Draw(), before) << "cell " << row << "," << column;
        EXPECT_TRUE(tapped);
        EXPECT_EQ(Data::PlayerData::Instance().ScoreInfo().Value(), 0);
        EXPECT_FALSE(controller->IsCrashing());
        EXPECT_TRUE(controller->IsHintPending()) << "the hint waits its 5 s again";
    }
}

struct GroupScoreCase {
    int size;
    // The sum of 10 + 20 * i over the group, which is 10 * size * size: five blocks pay 10 + 30 +
    // 50 + 70 + 90 = 250.
    int total;
};

class GroupScoreTest : public TapTest, public ::testing::WithParamInterface<GroupScoreCase> {};

TEST_P(GroupScoreTest, EachBlockPaysTenPlusTwentyAPlaceAndTheScoreRisesAsEachLabelLands) {
    const int size = GetParam().size;
    LayBoard(FillFromBottom(Chessboard(), 'R', size));
    RecordScores();
    int crushed = 0;
    Engine::Subscription counting =
        Engine::MessageBroker::Default().Receive<BlockCrushed>([&](const BlockCrushed&) { ++crushed; });
    // Taken before the tap, as every label's landing frame is measured from here.
    const std::int64_t tapped = Frame();
    Engine::Task<void> tap = Tap(0, 0);
    EXPECT_TRUE(page->SlotMachineAnimObject->GetComponent<Engine::Animation>()->IsPlaying())
        << "the slot machine display moves at every removal";
    Finish(tap);
    loop.RunFor(90.0 * size + 1000); // the labels still in flight when the tap is over
    EXPECT_EQ(crushed, size) << "each removed block charges the slot machine";

    ASSERT_EQ(static_cast<int>(scores.size()), size);
    EXPECT_EQ(scores.back().second, GetParam().total);
    for (int position = 0; position < size; ++position) {
        const auto [frame, score] = scores[static_cast<std::size_t>(position)];
        // The recorded values are running totals, so a label's own pay is the difference from the
        // entry before it, or from 0 for the first.
        const int before = position == 0 ? 0 : scores[static_cast<std::size_t>(position) - 1].second;
        EXPECT_EQ(score - before, ScoreRules::BlockScore(position)) << "label " << position;
        // Label i shows 90 ms after its block went, waits the whole group's 90 ms per block,
        // then flies for 0.6 s.
        EXPECT_EQ(frame - tapped, FramesFor(90) * (position + 1) + FramesFor(90.0 * size) + FramesFor(600))
            << "label " << position;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, GroupScoreTest,
                         ::testing::Values(GroupScoreCase{2, 40}, GroupScoreCase{5, 250},
                                           GroupScoreCase{10, 1000}),
                         [](const auto& info) { return "GroupOf" + std::to_string(info.param.size); });

} // namespace
} // namespace Tesselle::UI::Game
