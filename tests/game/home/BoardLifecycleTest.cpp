/*
 * Drives the board controller on a virtual clock through dropping in, being replaced, being
 * tapped, guiding a first-time player and bursting a block. The usual path is to start a task,
 * such as CreateContent or a tap, run frames by hand, and then read the board back. ItemsList
 * holds the live blocks by cell and ItemsPositionList their resting places, both indexed through
 * BoardGrid with row 0 at the bottom. Started tasks sit in locals while the loop runs, so a test
 * can interrupt one with a new board and still ask how it ended.
 */
#include "engine/reactive/MessageBroker.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/board/BoardMessages.h"
#include "game/data/LocalStorage.h"
#include "game/data/PlayerData.h"
#include "game/home/UserGuide.h"
#include "tests/game/home/BoardFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <map>

namespace Tesselle::UI::Game {
namespace {

using Data::PlayerData;
using Testing::BoardFixture;

class DropInTest : public BoardFixture {};

// The drop spreads from the top left corner: a block starts (9 - row) + column frames after the
// one at row 9, column 0. The block at row 0, column 9 is therefore last, 18 frames behind, which
// fits well inside the 40 frames watched.
TEST_F(DropInTest, RowsDropFromTheTopOneFrameApartAndTheBoardIsPlayableOnceAllHaveStarted) {
    const std::int64_t start = Frame();
    std::vector<Engine::Task<void>> presses;
    Engine::Task<void> building = controller->CreateContent(page->Content, [&](CleanBlockItem& block) {
        presses.push_back(controller->OnClickedAction(&block));
    });
    // The frame in which each block starts its drop: when it leaves its raised place.
    std::vector<CleanBlockItem*> blocks = page->Content->GetComponentsInChildren<CleanBlockItem>();
    // The blocks must all exist when CreateContent returns, before a frame has run, because their
    // raised places are sampled next.
    ASSERT_EQ(blocks.size(), 100u);
    std::map<int, std::int64_t> started;
    std::vector<Engine::Vector2> raised;
    for (CleanBlockItem* block : blocks)
        raised.push_back(block->Transform().LocalPosition());
    // The early tap is made once, on the first pass of the loop and before any frame, when the
    // board cannot be playable yet.
    bool tappedEarly = false;
    while (Frame() < start + 40) {
        if (!tappedEarly) {
            // A tap before the board is playable finds no cells.
            Engine::Task<void> early = controller->OnClickedAction(blocks[0]);
            // The task must come back already finished. A tap that waited for the board instead
            // would act on it later.
            EXPECT_TRUE(early.IsCompleted());
            EXPECT_TRUE(controller->ItemsList.empty());
            tappedEarly = true;
        }
        loop.RunFrame();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Keyed by the block's own cell, so the test does not depend on the order in which the
            // component search returns the blocks.
            const int cell = BoardGrid::Index(blocks[i]->RowIndex, blocks[i]->ColumnIndex);
            // The first departure from the raised place counts; later frames of the same drop must
            // not overwrite it.
            if (!started.contains(cell) && blocks[i]->Transform().LocalPosition() != raised[i])
                started[cell] = Frame();
        }
    }
    ASSERT_TRUE(building.IsCompleted());
    ASSERT_EQ(controller->ItemsList.size(), 100u);
    ASSERT_EQ(started.size(), 100u);
    // Measured from the block at row 9, column 0, so the frame in which the whole drop begins does
    // not matter. For example, row 7, column 3 starts 2 + 3 = 5 frames later.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(started[BoardGrid::Index(row, column)] - started[BoardGrid::Index(9, 0)],
                      (9 - row) + column)
                << row << "," << column;
    // Blocks wait 780 units straight above their own resting places, so all of them fall the same
    // distance.
    for (std::size_t i = 0; i < raised.size(); ++i)
        EXPECT_FLOAT_EQ(raised[i].y - controller
                                          ->ItemsPositionList()[static_cast<std::size_t>(
                                              BoardGrid::Index(blocks[i]->RowIndex, blocks[i]->ColumnIndex))]
                                          .y,
                        780);
    // Time for the last drops to land; the positions below are compared exactly.
    loop.RunFor(300);
    for (int index = 0; index < 100; ++index)
        EXPECT_EQ(controller->ItemsList[static_cast<std::size_t>(index)]->Transform().LocalPosition(),
                  controller->ItemsPositionList()[static_cast<std::size_t>(index)]);
    // Nothing was pressed through the blocks, so the callback must not have run. The early tap
    // went directly to the controller.
    EXPECT_TRUE(presses.empty());
}

TEST_F(DropInTest, ANewBoardTakesTheOldBlocksAwayAndResetsTheEnd) {
    BuildBoard();
    // A copy of the references, because the controller's list is refilled by the next board. A
    // reference turns false once its block is destroyed.
    std::vector<Engine::Ref<CleanBlockItem>> old = controller->ItemsList;
    BuildBoard();
    for (const auto& block : old)
        EXPECT_FALSE(block);
    EXPECT_EQ(page->Content->GetComponentsInChildren<CleanBlockItem>().size(), 100u);
    EXPECT_FALSE(controller->IsEnd().Value());
}

// The second call comes three frames in, while the first board's blocks are still starting. The
// first task must then end by itself without adding blocks, or the count below would exceed 100.
TEST_F(DropInTest, ABoardStartedWhileAnotherDropsInIsTheOnlyOneLeft) {
    Engine::Task<void> first = controller->CreateContent(page->Content, {});
    loop.RunFrames(3);
    Engine::Task<void> second = controller->CreateContent(page->Content, {});
    Finish(first, 60);
    Finish(second, 60);
    EXPECT_EQ(page->Content->GetComponentsInChildren<CleanBlockItem>().size(), 100u);
    for (const auto& block : controller->ItemsList)
        EXPECT_TRUE(block);
}

TEST_F(DropInTest, ARestartDuringATapLeavesTheNewBoardWhole) {
    LayBoard({"BGBGBGBGPP", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB",
              "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "RRRRRRBGBG"});
    Engine::Task<void> tap = Tap(0, 0);
    loop.RunFrames(FramesFor(90) * 2); // two of the six reds are gone
    BuildBoard();
    // The interrupted tap still has to finish; one left waiting for the old blocks would run into
    // the frame limit here.
    Finish(tap);
    // Long enough for a fall or shift left over from the old tap to show up as a missing or
    // displaced block.
    loop.RunFor(2000);
    ASSERT_EQ(controller->ItemsList.size(), 100u);
    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        const CleanBlockItem* block = controller->ItemsList[static_cast<std::size_t>(index)].Get();
        ASSERT_NE(block, nullptr) << "cell " << index;
        EXPECT_EQ(block->Transform().LocalPosition(),
                  controller->ItemsPositionList()[static_cast<std::size_t>(index)]);
    }
    // The flag must not stay set just because the tap was cut off halfway.
    EXPECT_FALSE(controller->IsCrashing());
    EXPECT_EQ(page->Content->GetComponentsInChildren<CleanBlockItem>().size(), 100u)
        << "the old reds went with their board";
}

// A new board while a tap of the old one is still resolving: the tap stops at its next wait
// and touches nothing of the new board (no cell emptied, no block moved, no end settled).
struct NewBoardMidTapCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    // The bottom left cell must belong to a removable group, since the test taps row 0, column 0.
    BoardFixture::Picture picture;
    // From the tap to the new board.
    double restartAfterMs;
};

class NewBoardMidTapTest : public BoardFixture, public ::testing::WithParamInterface<NewBoardMidTapCase> {};

TEST_P(NewBoardMidTapTest, StopsTheOldTapAtItsNextWaitAndLeavesTheNewBoardAlone) {
    LayBoard(GetParam().picture);
    const int level = player.LevelInfo().Value();
    Engine::Task<void> tap = Tap(0, 0);
    loop.RunFor(GetParam().restartAfterMs);
    // Guards the case itself: if the board's timings change so that the tap ends sooner, the test
    // fails here instead of passing without having interrupted anything.
    ASSERT_FALSE(tap.IsCompleted()) << "the tap is still resolving";
    int crushedLater = 0;
    // Subscribed just before the new board, so blocks crushed earlier in the tap are not counted.
    Engine::Subscription counting =
        Engine::MessageBroker::Default().Receive<BlockCrushed>([&](const BlockCrushed&) { ++crushedLater; });

    Engine::Task<void> building = controller->CreateContent(page->Content, {});
    // One frame has to be enough. The tap may not sit out the rest of its wait, which in the
    // outcome case would be several hundred milliseconds.
    loop.RunFrame();
    EXPECT_TRUE(tap.IsCompleted()) << "stopped at its next wait";
    EXPECT_FALSE(tap.IsFaulted()) << "a tap whose board went ends quietly";
    EXPECT_FALSE(controller->IsCrashing());
    Finish(building, 60);
    // Outlasts the longest wait the old tap could have had left, the second before the outcome, so
    // anything it still did would be seen.
    loop.RunFor(3000);

    EXPECT_EQ(crushedLater, 0) << "no block of the old group went afterwards";
    ASSERT_EQ(controller->ItemsList.size(), 100u);
    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        const CleanBlockItem* block = controller->ItemsList[static_cast<std::size_t>(index)].Get();
        ASSERT_NE(block, nullptr) << "cell " << index;
        EXPECT_EQ(block->Transform().LocalPosition(),
                  controller->ItemsPositionList()[static_cast<std::size_t>(index)]);
    }
    // An old tap that carried on could end the new board in two ways, by raising the end flag or
    // by passing the level, so both are checked.
    EXPECT_FALSE(controller->IsEnd().Value()) << "the old board's end was not settled";
    EXPECT_EQ(player.LevelInfo().Value(), level);
    EXPECT_TRUE(errors.Messages().empty());
}

BoardFixture::Picture SixRedsOnAChessboard() {
    // The purple pair in the top right corner is untouched by the reds and remains a group, so
    // this tap does not lead into the end of the board.
    return {"BGBGBGBGPP", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG",
            "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "RRRRRRBGBG"};
}

// Two reds and a lone blue: the tap leaves no group, so the board's end follows it (the tap
// takes 2 x 90 + 250 + 150 ms, the clearing waits 750 ms, takes the blue in 90 ms and settles
// the outcome 1 s later).
BoardFixture::Picture TwoRedsAndABlue() {
    BoardFixture::Picture picture(9, "..........");
    picture.push_back("RR.B......");
    return picture;
}

// Each time falls inside a particular wait. Six reds take at least 6 x 90 = 540 ms, so 200 is
// during the removal and 700 in the 250 ms before the settling. With two reds the tap's own steps
// end near 580 ms, so 900 lies in the 750 ms before the clearing; the blue is done near 1420 ms,
// so 1700 lies in the second before the outcome.
INSTANTIATE_TEST_SUITE_P(Board, NewBoardMidTapTest,
                         ::testing::Values(NewBoardMidTapCase{"DuringTheRemoval", SixRedsOnAChessboard(),
                                                              200},
                                           NewBoardMidTapCase{"DuringTheSettle", SixRedsOnAChessboard(), 700},
                                           NewBoardMidTapCase{"BeforeTheEndClearing", TwoRedsAndABlue(), 900},
                                           NewBoardMidTapCase{"BeforeTheOutcome", TwoRedsAndABlue(), 1700}),
                         [](const auto& info) { return std::string(info.param.name); });

class FirstPlayGuideTest : public BoardFixture {
protected:
    // The fixture's default marks the guide as seen, and it would then not appear on the first
    // board.
    FirstPlayGuideTest() : BoardFixture(false) {}
    // Looks the component up again on each call and dereferences it unchecked, so the page must be
    // open.
    UserGuide& Guide() { return *page->userGuideArea->GetComponent<UserGuide>(); }
};

TEST_F(FirstPlayGuideTest, TheGuidePointsAtAGroupThenAfterTheFirstTapAtAnotherUntilTheNextTap) {
    Engine::Task<void> building = controller->CreateContent(page->Content, {});
    // The list fills when the board becomes playable, which is the moment the guide's delay counts
    // from. The last block starts 18 frames after the first, hence the small limit.
    loop.RunUntil([&] { return controller->ItemsList.size() == 100; }, 20);
    // Stops one frame short of the delay, so the two checks around the next frame pin the guide's
    // appearance to that exact frame.
    loop.RunFrames(FramesFor(500) - 1);
    EXPECT_FALSE(page->userGuideArea->ActiveSelf()) << "half a second after the board is playable";
    loop.RunFrames(1);
    Finish(building, 5);
    ASSERT_TRUE(page->userGuideArea->ActiveSelf());
    EXPECT_EQ(Guide().tipText->GetText(), "Click blocks with the same color to crush them, and get rewards!");
    EXPECT_FALSE(controller->IsHintPending()) << "the guide stands in for the hint";

    // The finger points at a block of a removable group.
    const Engine::Vector2 finger = Guide().fingerImage->Transform().Position();
    // The last match wins. Which block it is does not matter, as all candidates come from
    // removable groups.
    Engine::Ref<CleanBlockItem> pointed;
    for (const auto& group : controller->HitItemsGroups())
        for (const auto& block : group)
            if (Engine::Vector2 at = block->Transform().Position();
                std::abs(at.x - finger.x) <= 100 && std::abs(at.y - finger.y) <= 140)
                pointed = block;
    ASSERT_TRUE(pointed) << "the finger sits next to a block it points at";

    Engine::Task<void> tap = controller->OnClickedAction(pointed);
    Finish(tap);
    EXPECT_TRUE(LocalStorage::UserGuideShow());
    // The board's colours are random, so the first tap may have removed the last group. There is
    // then no second step, and the guide must be gone already.
    if (!controller->HitItemsGroups().empty()) {
        EXPECT_TRUE(page->userGuideArea->ActiveSelf()) << "the second step points at another group";
        EXPECT_EQ(Guide().tipText->GetText(), "Continue to pass this level and win more rewards!");
        Engine::Task<void> next = controller->OnClickedAction(controller->HitItemsGroups().front().front());
        Finish(next);
    }
    EXPECT_FALSE(page->userGuideArea->ActiveSelf()) << "the next tap puts the guide away";
}

// The fingertip of the finger art, measured in its picture: the middle of the topmost row of
// opaque pixels, as a point of the finger's rectangle (y upward).
Engine::Vector2 FingertipIn(const Engine::Image& finger) {
    const Engine::Sprite& sprite = *finger.GetSprite();
    SDL_Surface* loaded = IMG_Load(sprite.texture->file.string().c_str());
    if (!loaded)
        throw std::runtime_error(IMG_GetError());
    // Four bytes a pixel in the order red, green, blue, alpha, whatever format the file has, so
    // that byte 4 * x + 3 below is the alpha.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::optional<Engine::Vector2> tip;
    // Goes down from the top of the sprite's own part of the texture and stops at the first row
    // with an opaque pixel.
    for (int y = static_cast<int>(sprite.rect.y);
         !tip && y < static_cast<int>(sprite.rect.y + sprite.rect.height); ++y) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        int first = -1, last = -1;
        for (int x = static_cast<int>(sprite.rect.x); x < static_cast<int>(sprite.rect.x + sprite.rect.width);
             ++x)
            if (row[4 * x + 3] > 127) {
                // The first opaque pixel stays while the last one moves along. Pixels 20 to 23
                // give (20 + 23 + 1) / 2 = 22, the middle of the four.
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            tip = Engine::Vector2((first + last + 1) / 2.0f - sprite.rect.x, y + 0.5f - sprite.rect.y);
    }
    // Freed before the check below, which may throw.
    SDL_FreeSurface(pixels);
    if (!tip)
        throw std::runtime_error("the finger picture is empty");
    const Engine::Rect area = finger.Transform().rect();
    // Scales from picture to rectangle and turns y over, since the picture counts down from its
    // top. With a picture and a rectangle both 100 high and area.y at -50, a tip 10 below the top
    // lands at -50 + 100 - 10 = 40.
    return {area.x + tip->x / sprite.rect.width * area.width,
            area.y + area.height - tip->y / sprite.rect.height * area.height};
}

class GuideFingertipTest : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GuideFingertipTest, TheFingertipRestsOnABlockOfTheChosenGroup) {
    // The cell and a neighbour in the board's one removable pair.
    const int cell = GetParam();
    const int row = BoardGrid::Row(cell), column = BoardGrid::Column(cell);
    // The right-hand neighbour, or the left-hand one in the last column: a cell in column 9 pairs
    // with column 8.
    const int partner = BoardGrid::Index(row, column < 9 ? column + 1 : column - 1);
    Picture picture = Chessboard();
    // Pictures list the top row first while board rows count from the bottom, hence 9 - row.
    for (int k : {cell, partner})
        picture[static_cast<std::size_t>(9 - BoardGrid::Row(k))]
               [static_cast<std::size_t>(BoardGrid::Column(k))] = 'R';
    LayBoard(picture);
    // With a single group on the board the guide has no other block to choose, so the fingertip
    // can be checked against these two cells.
    ASSERT_EQ(controller->HitItemsGroups().size(), 1u);

    controller->ShowCashRewardGuide(controller->FindAnotherCanClickItem());
    loop.RunFrame();
    UserGuide& guide = *page->userGuideArea->GetComponent<UserGuide>();
    ASSERT_TRUE(guide.GetGameObject().ActiveInHierarchy());
    const Engine::Image& finger = *guide.fingerImage;
    const Engine::Vector2 tip = finger.Transform().TransformPoint(FingertipIn(finger));
    std::optional<int> under;
    // The tip is taken into each block's own space before the test, so scaled parents between the
    // finger and the blocks do not distort it.
    for (int k = 0; k < BoardGrid::CellCount; ++k)
        if (const CleanBlockItem* block = controller->ItemsList[static_cast<std::size_t>(k)].Get())
            if (block->Transform().rect().Contains(block->Transform().InverseTransformPoint(tip)))
                under = k;
    ASSERT_TRUE(under) << "the fingertip points at no block";
    EXPECT_TRUE(*under == cell || *under == partner) << "it points at cell " << *under;
}

// Runs all hundred cells, because a finger that fits in the middle of the board can still miss at
// an edge or corner.
INSTANTIATE_TEST_SUITE_P(EveryCell, GuideFingertipTest, ::testing::Range(0, BoardGrid::CellCount),
                         [](const auto& info) {
                             return "Row" + std::to_string(BoardGrid::Row(info.param)) + "Column" +
                                    std::to_string(BoardGrid::Column(info.param));
                         });

class NoPageTest : public BoardFixture {};

TEST_F(NoPageTest, WithoutAGamePageScoresCountWhenTheirWaitEndsWithoutAFlight) {
    // The blocks live outside the page, which then goes.
    Engine::GameObject* container = Engine::GameObject::Create("Blocks");
    LayBoard({"BGBGBGBGPP", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB",
              "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "RRBGBGBGBG"},
             container);
    // The page is gone after the next frame, and the blocks survive because they were laid under
    // the separate container.
    page->Close();
    loop.RunFrame();
    ASSERT_FALSE(page);
    std::vector<std::pair<std::int64_t, int>> scores;
    Engine::Subscription watch = PlayerData::Instance().ScoreInfo().Subscribe(
        [&](const int& score) { scores.emplace_back(Frame(), score); });
    // Drops whatever the subscription delivered on being made, leaving the changes caused by the
    // tap.
    scores.clear();
    const std::int64_t tapped = Frame();
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    loop.RunFor(1000);
    ASSERT_EQ(scores.size(), 2u);
    // The total after n blocks is 10 x n x n, so the two reds bring it to 10 and then 40. Each
    // amount counts 180 ms after its own block went, and the blocks go 90 ms apart.
    EXPECT_EQ(scores[0], std::make_pair(tapped + FramesFor(90) + FramesFor(180), 10));
    EXPECT_EQ(scores[1], std::make_pair(tapped + 2 * FramesFor(90) + FramesFor(180), 40));
}

class BlockBurstTest : public BoardFixture {};

TEST_F(BlockBurstTest, TheBlockGoesAtOnceAndItsBurstTakesItsColourUntilItHasPlayed) {
    BuildBoard();
    Engine::Ref<CleanBlockItem> block = BlockAt(4, 4);
    // A fixed colour in place of the random one, so the expected burst colour is known.
    block->SetColor("block_blue", *controller->GameConfig());
    // Read before the burst starts, because the block reference is empty afterwards.
    const Engine::Vector2 at = block->Transform().LocalPosition();
    const Engine::Color blue = controller->GameConfig()->ParticalColorList[2];
    Engine::Task<void> burst = block->OnDestoryContent();
    EXPECT_FALSE(block) << "gone at once";
    Engine::GameObject* effect = page->Content->FindChild("CleanBlockEffect");
    ASSERT_NE(effect, nullptr) << "among the blocks, where the canvas draws it";
    EXPECT_EQ(effect->Transform().LocalPosition(), at);
    EXPECT_EQ(effect->GetComponent<Engine::ParticleSystem>()->StartColor(), blue);
    for (const char* name : CleanBlockItem::EffectChildNames)
        EXPECT_EQ(effect->FindChild(name)->GetComponent<Engine::ParticleSystem>()->StartColor(), blue)
            << name;
    // A raw pointer cannot tell that its object was destroyed; the reference turns false.
    Engine::Ref<Engine::GameObject> watched = effect;
    Finish(burst, 120);
    EXPECT_FALSE(watched) << "the effect goes once it has played";
}

TEST_F(BlockBurstTest, AColourWithoutABurstColourKeepsTheTemplatesOwn) {
    BuildBoard();
    Engine::Ref<CleanBlockItem> block = BlockAt(0, 0);
    // Overwrites the name alone, so the lookup of a burst colour finds no match and the template's
    // white has to remain.
    block->ImageName = "no such colour";
    Engine::Task<void> burst = block->OnDestoryContent();
    Engine::GameObject* effect = page->Content->FindChild("CleanBlockEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponent<Engine::ParticleSystem>()->StartColor(), Engine::Color::White());
    Finish(burst, 120);
}

TEST_F(BlockBurstTest, TheBurstIsDrawnOverTheEmptiedCell) {
    auto& renderer = loop.Service<Engine::Renderer>();
    // The target must be open before the board is drawn, or there would be no pixels to read.
    renderer.Open({Engine::RenderTargetKind::Offscreen, 720, 1280});
    BuildBoard();
    Engine::Ref<CleanBlockItem> block = BlockAt(4, 4);
    // The cell's square on the target, a few pixels inside its edges.
    const Engine::Vector2 centre = Engine::EventSystem::ScreenPointOf(block->Transform());
    const int half = 24;
    // Reads a square of 48 x 48 pixels. The screen point counts y upward and the read counts it
    // from the top: at a height of 1280 and a centre at 400, the square starts at row 1280 - 400 -
    // 24 = 856.
    const auto cellPixels = [&] {
        const int height = static_cast<int>(renderer.Target()->PixelSize().y);
        return renderer.Target()->ReadPixels(static_cast<int>(centre.x) - half,
                                             height - static_cast<int>(centre.y) - half, 2 * half, 2 * half);
    };
    Engine::Task<void> burst = block->OnDestoryContent();
    loop.RunFor(50);
    const std::vector<SDL_Color> during = cellPixels();
    Finish(burst, 120);
    // Draws the cell once more without the effect. The block is missing from both pictures, so
    // what differs between them is the burst.
    loop.RunFrame();
    const std::vector<SDL_Color> after = cellPixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < during.size(); ++i)
        if (during[i].r != after[i].r || during[i].g != after[i].g || during[i].b != after[i].b)
            ++changed;
    // Of the 2304 pixels more than 230 must differ, so a few stray ones at the edge are not
    // enough.
    EXPECT_GT(changed, during.size() / 10) << "50 ms after the tap the burst covers part of the empty cell";
}

} // namespace
} // namespace Tesselle::UI::Game
