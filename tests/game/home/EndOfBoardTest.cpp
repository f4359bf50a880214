/*
 * Checks how a tap's score and the end of a board turn into a passed or failed level, and which
 * sounds and text animations go with it. The tests write level, score and stored flags first, then
 * lay a board, tap row 0, column 0, and run the clock past the removal, the settling and, if no
 * group is left, the clearing and the outcome. A group of n blocks adds 10 x n x n points, counted
 * label by label, and the total is held against the level's target. Player data, local storage and
 * the animation controller are shared objects, so the values a case depends on are set before its
 * tap.
 */
#include "engine/core/FramePhase.h"
#include "engine/reactive/MessageBroker.h"
#include "framework/audio/AudioManager.h"
#include "game/board/BoardMessages.h"
#include "game/board/ScoreRules.h"
#include "game/board/TextAnimationController.h"
#include "game/data/LocalStorage.h"
#include "game/data/PlayerData.h"
#include "game/home/UIGameFailPopup.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/home/BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Tesselle::UI::Game {
namespace {

using Data::PlayerData;
using Testing::BoardFixture;

// A red pair with a purple block on it and three lone blocks beside: once the pair goes, purple
// falls, the emptied column closes and no group is left.
const BoardFixture::Picture LastPair = {"..........", "..........", "..........", "..........", "..........",
                                        "..........", "..........", "..........", "P.........", "RRBGY....."};

// The chessboard with a purple pair in the top right corner, which keeps the board going.
BoardFixture::Picture ChessboardWithPair() {
    // The tests lay up to 30 reds over the bottom three rows, out of reach of this pair. Columns 8
    // and 9 lose equally many blocks in the sizes used, so the purples stay side by side when they
    // fall.
    BoardFixture::Picture picture = BoardFixture::Chessboard();
    picture[0][8] = 'P';
    picture[0][9] = 'P';
    return picture;
}

struct OutcomeCase {
    const char* name;
    int level;
    int scoreBefore; // the pair adds 40
    // Whether scoreBefore plus 40 reaches the level's target.
    bool passes;
};

class EndOfBoardTest : public BoardFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(EndOfBoardTest, TheBlocksLeftGoOneByOneAndTheOutcomeComesASecondAfterTheLast) {
    const OutcomeCase& c = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.LevelInfo().SetValue(c.level);
    player.ScoreInfo().SetValue(c.scoreBefore);
    // The levels passed so far. The message for a passed level is expected to carry this number
    // plus one, so it must match the level set above.
    player.CompleteLevel().SetValue(c.level - 1);
    LayBoard(LastPair);
    std::vector<int> passed;
    Engine::Subscription passes = Engine::MessageBroker::Default().Receive<LevelPassed>(
        [&](const LevelPassed& message) { passed.push_back(message.Level); });

    const std::int64_t tapped = Frame();
    Engine::Task<void> tap = Tap(0, 0);
    // After the pair: 250 ms, the settling, 150 ms, then the end test finds no group.
    const std::int64_t ended = tapped + 2 * FramesFor(90) + FramesFor(250) + FramesFor(150);
    loop.RunFrames(static_cast<int>(ended - Frame()));
    // The purple block has dropped into column 0, and column 1, now empty, has been closed by
    // moving blue, green and yellow one to the left.
    ASSERT_EQ(Draw().back(), "PBGY......");
    std::vector<Engine::Ref<CleanBlockItem>> left{BlockAt(0, 0), BlockAt(0, 1), BlockAt(0, 2), BlockAt(0, 3)};

    // For each block left, by its place in the row, the first frame in which it was gone.
    std::map<std::size_t, std::int64_t> cleared;
    std::int64_t settled = -1;
    // The frame limit keeps a tap that never ends from hanging the test; the assertion after the
    // loop reports it.
    while (!tap.IsCompleted() && Frame() < ended + 400) {
        loop.RunFrame();
        for (std::size_t k = 0; k < left.size(); ++k)
            if (!left[k] && !cleared.contains(k))
                cleared[k] = Frame();
        // A failed board raises the end flag and a passed one raises the level, so whichever
        // changes first marks the outcome.
        if (settled < 0 && (controller->IsEnd().Value() || player.LevelInfo().Value() != c.level))
            settled = Frame();
    }
    ASSERT_TRUE(tap.IsCompleted());
    ASSERT_EQ(cleared.size(), left.size());
    // The first block goes 750 ms after the end was found and the others follow 90 ms apart from
    // left to right, so the fourth goes three such steps after the first.
    for (std::size_t k = 0; k < left.size(); ++k)
        EXPECT_EQ(cleared[k] - ended, FramesFor(750) + static_cast<int>(k) * FramesFor(90)) << "block " << k;
    // The wait of 90 ms follows the last block too, before the full second begins.
    EXPECT_EQ(settled - cleared[3], FramesFor(90) + FramesFor(1000));
    EXPECT_TRUE(controller->ItemsList.empty());
    EXPECT_EQ(player.ScoreInfo().Value(), c.scoreBefore + 40) << "the blocks left pay nothing";
    EXPECT_EQ(controller->IsEnd().Value(), !c.passes);
    EXPECT_EQ(player.LevelInfo().Value(), c.passes ? c.level + 1 : c.level);
    EXPECT_EQ(passed, c.passes ? std::vector<int>{c.level} : std::vector<int>{})
        << "the level just passed is the levels passed plus one";
}

// The cases sit on both sides of the targets: 1560 + 40 = 1600 just passes level 1, while at level
// 2 a total of 3299 fails and 3300 passes. Reaching the target exactly is enough.
INSTANTIATE_TEST_SUITE_P(Board, EndOfBoardTest,
                         ::testing::Values(OutcomeCase{"Level1BelowTarget", 1, 0, false},
                                           OutcomeCase{"Level1ReachingTarget", 1, 1560, true},
                                           OutcomeCase{"Level2At3299", 2, 3259, false},
                                           OutcomeCase{"Level2At3300", 2, 3260, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Boards whose last group scores while its labels are still flying when the blocks left are
// cleared: the outcome counts every label, and a board ending at or above its target
// celebrates, with nothing played over it.
struct LastGroupCase {
    const char* name;
    int level;
    int scoreBefore;
    int red; // the only blocks: a red group from the bottom left, tapped
    // Must equal scoreBefore + 10 x red x red.
    int scoreAfter;
};

class LastGroupTest : public BoardFixture, public ::testing::WithParamInterface<LastGroupCase> {};

TEST_P(LastGroupTest, TheBoardEndsWithEveryPointOfItsLastGroupAndCelebratesAPassedLevel) {
    const LastGroupCase& c = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.LevelInfo().SetValue(c.level);
    player.ScoreInfo().SetValue(c.scoreBefore);
    player.CompleteLevel().SetValue(c.level - 1);
    // With these two values, passing level 1 clears the second flag, while passing another level
    // leaves it set. The last check of the test relies on that.
    LocalStorage::IsFirstInWithDrawAtLevel1Return().SetValue(false);
    LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().SetValue(true);
    LayBoard(FillFromBottom(Picture(10, ".........."), 'R', c.red));
    // Checks the case's own numbers: below the target the board would fail and there would be no
    // celebration to look for.
    ASSERT_GE(c.scoreAfter, ScoreRules::TargetScore(c.level));
    std::vector<std::string> started;
    const TextAnimationController::AniInfo* shown = nullptr;
    // Samples the playing animation late in each frame and notes a start when it differs from the
    // previous frame's. After a gap the same clip is noted again, because shown was null in
    // between.
    loop.AddPhaseHandler(Engine::FramePhase::LateUpdate, [&] {
        const TextAnimationController::AniInfo* playing =
            TextAnimationController::Instance()->PlayingAniInfo();
        if (playing && (playing != shown || started.empty() || started.back() != playing->clipName))
            started.push_back(playing->clipName);
        shown = playing;
    });
    int outcomeScore = -1;
    // Takes the score at the very moment the level changes. Labels counted after that would bring
    // the final score right but leave this one too low. A call with the old level is ignored.
    Engine::Subscription outcome = player.LevelInfo().Subscribe([&](const int& level) {
        if (level != c.level)
            outcomeScore = player.ScoreInfo().Value();
    });

    Engine::Task<void> tap = Tap(0, 0);
    // More frames than the default, since thirty blocks removed 90 ms apart take 2.7 s before the
    // board even settles.
    Finish(tap, 3000);
    KorvoFramework::Testing::RequireStep(
        loop.RunUntil([&] { return controller->ItemsList.size() == 100; }, 600), "no next board");
    // Three more seconds on the new board, so a late label or an animation played over the
    // celebration would still be caught.
    loop.RunFor(3000);
    EXPECT_FALSE(controller->IsEnd().Value());
    EXPECT_EQ(player.LevelInfo().Value(), c.level + 1);
    EXPECT_EQ(outcomeScore, c.scoreAfter) << "the level is passed with every label counted";
    EXPECT_EQ(player.ScoreInfo().Value(), c.scoreAfter);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), "MissionSuccessAnimation") << "nothing cuts the level's celebration short";
    EXPECT_EQ(LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().Value(), c.level != 1)
        << "a passed level 1 records the withdrawal page return that won";
}

// The totals follow from the group sizes: 80 + 10 x 18 x 18 = 3320, 10 x 30 x 30 = 9000, 10 x 20 x
// 20 = 4000 and 3300 + 40 = 3340. In the last case the target was reached before the tap.
INSTANTIATE_TEST_SUITE_P(Board, LastGroupTest,
                         ::testing::Values(LastGroupCase{"EighteenAtLevel2", 2, 80, 18, 3320},
                                           LastGroupCase{"ThirtyAtLevel3", 3, 0, 30, 9000},
                                           LastGroupCase{"TwentyAtLevel1", 1, 0, 20, 4000},
                                           LastGroupCase{"PairAfterTheTargetAtLevel2", 2, 3300, 2, 3340}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NextBoardCase {
    const char* name;
    int level;
    int scoreBefore; // the pair adds 40
};

class NextBoardBarTest : public BoardFixture, public ::testing::WithParamInterface<NextBoardCase> {};

// Both cases arrive at level 2 with 1690 points by different routes. From level 1 the total passes
// the target of 1600 and the next board follows by itself; at level 2 it stays below 3300, and the
// player continues from the fail popup.
TEST_P(NextBoardBarTest, TheNextBoardsBarShowsTheScoresShareOfTheCumulativeTarget) {
    const NextBoardCase& c = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.LevelInfo().SetValue(c.level);
    player.ScoreInfo().SetValue(c.scoreBefore);
    LayBoard(LastPair);
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    if (controller->IsEnd().Value()) {
        Engine::Ref<UIGameFailPopup> popup;
        // The predicate also stores the page it finds, so popup is set once the wait succeeds.
        ASSERT_TRUE(loop.RunUntil(
            [&] { return static_cast<bool>(popup = Page<UIGameFailPopup>("UIGameFailPopup")); }, 10));
        Click(popup->ContinueBtn->GetGameObject());
    }
    WaitForBoard();
    ASSERT_EQ(player.LevelInfo().Value(), 2);
    ASSERT_EQ(player.ScoreInfo().Value(), 1690);
    // The fill amount follows the part still missing, here 1 - 1690 / 3300, about 0.49. The share
    // is taken of the whole 3300 points, not of the stretch between the two levels' targets.
    EXPECT_FLOAT_EQ(page->ProgressImg->FillAmount(),
                    (1 - 1690.0f / 3300) * UIGamePage::ProgressMaskScale + UIGamePage::ProgressMaskOffset);
}

INSTANTIATE_TEST_SUITE_P(Board, NextBoardBarTest,
                         ::testing::Values(NextBoardCase{"AfterPassingLevel1", 1, 1650},
                                           NextBoardCase{"ContinuingLevel2", 2, 1650}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissionCase {
    const char* name;
    int level;
    bool returned;    // IsFirstInWithDrawAtLevel1Return
    bool winPending;  // IsFirstInWithDrawAtLevel1ReturnWin
    bool winRecorded; // the "returned and won" event is logged and its flag cleared
};

class MissionSuccessTest : public BoardFixture, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionSuccessTest, ABoardEndingAtTheTargetCelebratesAndRecordsAWithdrawalPageReturnThatWon) {
    const MissionCase& c = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.LevelInfo().SetValue(c.level);
    // Already at the target before the tap, so the pair's 40 points cannot decide whether the
    // board passes.
    player.ScoreInfo().SetValue(ScoreRules::TargetScore(c.level));
    LocalStorage::IsFirstInWithDrawAtLevel1Return().SetValue(c.returned);
    LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().SetValue(c.winPending);
    LayBoard(LastPair);
    // Created after the board is laid, so it holds what the tap logs.
    KorvoFramework::Testing::LogCapture logs(Engine::LogLevel::Log);
    Engine::Task<void> tap = Tap(0, 0);
    const std::int64_t ended = Frame() + 2 * FramesFor(90) + FramesFor(250) + FramesFor(150);
    // Two frames past the end test, because the animation's template loads a frame after it is
    // requested.
    loop.RunFrames(static_cast<int>(ended - Frame()) + 2);

    EXPECT_TRUE(KorvoFramework::Audio::AudioManager::Instance()->IsCached("Game/Audios/sound_success.mp3"));
    const auto* playing = TextAnimationController::Instance()->PlayingAniInfo();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->path, "Game/TextAnimations/MissionSuccessAnimationUS");
    EXPECT_EQ(playing->clipName, "MissionSuccessAnimation");
    // A pending win stays pending unless this board recorded it.
    EXPECT_EQ(LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().Value(), c.winPending && !c.winRecorded);
    const bool logged = std::count(logs.Messages().begin(), logs.Messages().end(),
                                   "log event: Churn_Redeem_Click_Return_Win param: ") == 1;
    EXPECT_EQ(logged, c.winRecorded);
    Finish(tap);
}

// The win is recorded for level 1 with the first flag false and the second true. The other three
// cases each change one of these conditions, and none of them may log the event.
INSTANTIATE_TEST_SUITE_P(Board, MissionSuccessTest,
                         ::testing::Values(MissionCase{"Level1ReturnedWinPending", 1, false, true, true},
                                           MissionCase{"Level1NeverReturned", 1, true, true, false},
                                           MissionCase{"Level1WinAlreadyRecorded", 1, false, false, false},
                                           MissionCase{"Level2", 2, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoalCase {
    int scoreBefore;
    int groupSize;
    int crossingLabel; // the label (from 1) whose score first reaches 1600
};

class GoalTest : public BoardFixture, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTest, TheTargetReachedAnimationPlaysOnceWhenTheRunningScoreFirstReachesTheTarget) {
    const GoalCase& c = GetParam();
    PlayerData& player = PlayerData::Instance();
    player.ScoreInfo().SetValue(c.scoreBefore);
    // The purple pair keeps the board from ending, so the level's outcome does not mix with the
    // animation under test.
    LayBoard(FillFromBottom(ChessboardWithPair(), 'R', c.groupSize));
    const std::string goal = "Game/TextAnimations/GoalcompletionUS";
    std::vector<std::int64_t> labels;
    Engine::Subscription watch = player.ScoreInfo().Subscribe([&](const int&) { labels.push_back(Frame()); });
    // Leaves one entry for each label counted from here on, so labels can be looked up by number.
    labels.clear();
    std::vector<std::int64_t> starts;
    bool wasPlaying = false;
    loop.AddPhaseHandler(Engine::FramePhase::LateUpdate, [&] {
        const auto* playing = TextAnimationController::Instance()->PlayingAniInfo();
        const bool now = playing && playing->path == goal;
        // Counts the change from not playing to playing. An animation that stays up for many
        // frames is one start.
        if (now && !wasPlaying)
            starts.push_back(Frame());
        wasPlaying = now;
    });

    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    loop.RunFor(3000);
    ASSERT_EQ(static_cast<int>(labels.size()), c.groupSize);
    EXPECT_EQ(player.ScoreInfo().Value(), c.scoreBefore + 10 * c.groupSize * c.groupSize);
    EXPECT_TRUE(controller->IsGoldAnimationPlayed());
    ASSERT_EQ(starts.size(), 1u) << "once a board";
    // Its template loads in the frame after the request.
    const std::int64_t crossed = labels[static_cast<std::size_t>(c.crossingLabel - 1)];
    // The start is tied to the label that crosses the target, with two frames of allowance for the
    // loading. Starting at the tap or after the last label would fall outside.
    EXPECT_GE(starts[0], crossed);
    EXPECT_LE(starts[0], crossed + 2);
}

// From 0, twelve blocks make 1440 and thirteen make 1690, so the thirteenth label crosses 1600.
// From 1500, three make 1590 and four make 1660, so the fourth does, with one label still to come.
INSTANTIATE_TEST_SUITE_P(Board, GoalTest, ::testing::Values(GoalCase{0, 13, 13}, GoalCase{1500, 5, 4}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.scoreBefore) + "With" +
                                    std::to_string(info.param.groupSize);
                         });

struct ComboCase {
    int size;
    // Null when the size has no combo; the test then expects none of the three sounds to be
    // cached.
    const char* sound; // none below five
    const char* animation;
};

class ComboTest : public BoardFixture, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTest, BigGroupsSoundAndShowTheirCombo) {
    const ComboCase& c = GetParam();
    LayBoard(FillFromBottom(ChessboardWithPair(), 'R', c.size));
    Engine::Task<void> tap = Tap(0, 0);
    // Enough for the combo to be requested and its template loaded, and still long before the
    // group has gone.
    loop.RunFrames(2);

    const std::vector<std::pair<const char*, const char*>> combos{
        {"Game/Audios/sound_five_bounus.mp3", "AnimationComboFive0US"},
        {"Game/Audios/sound_six_bounus.mp3", "AnimationComboSix0US"},
        {"Game/Audios/sound_seven_bounus.mp3", "AnimationComboSeven0US"}};
    auto* audio = KorvoFramework::Audio::AudioManager::Instance();
    auto* texts = TextAnimationController::Instance();
    // All three combos are checked for each size, so a group that also loaded a neighbouring combo
    // would fail.
    for (const auto& [sound, animation] : combos) {
        const bool expected = c.sound && std::string(c.sound) == sound;
        EXPECT_EQ(audio->IsCached(sound), expected) << sound;
        EXPECT_EQ(texts->CachedObject(std::string("Game/TextAnimations/") + animation) != nullptr, expected)
            << animation;
    }
    if (c.animation) {
        ASSERT_NE(texts->PlayingAniInfo(), nullptr);
        EXPECT_EQ(texts->PlayingAniInfo()->clipName, "AnimationCombo");
    }
    // The largest case removes thirty blocks one after another, so the limit is twice the default.
    Finish(tap, 4000);
}

// Four is the largest size without a combo. Seven and thirty share the same one, so sizes above
// seven keep the highest combo.
INSTANTIATE_TEST_SUITE_P(
    Board, ComboTest,
    ::testing::Values(ComboCase{4, nullptr, nullptr},
                      ComboCase{5, "Game/Audios/sound_five_bounus.mp3", "AnimationComboFive0US"},
                      ComboCase{6, "Game/Audios/sound_six_bounus.mp3", "AnimationComboSix0US"},
                      ComboCase{7, "Game/Audios/sound_seven_bounus.mp3", "AnimationComboSeven0US"},
                      ComboCase{30, "Game/Audios/sound_seven_bounus.mp3", "AnimationComboSeven0US"}),
    [](const auto& info) { return "GroupOf" + std::to_string(info.param.size); });

} // namespace
} // namespace Tesselle::UI::Game
