#include "engine/scene/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/UIManager.h"
#include "game/board/GameRandom.h"
#include "game/board/UIChangePopup.h"
#include "game/data/PlayerData.h"
#include "game/home/UIGamePropPopup.h"
#include "game/shop/UIToolsShop.h"
#include "tests/game/home/BoardFixture.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

using Data::PlayerData;
using KorvoFramework::UI::UIManager;
using Testing::BoardFixture;

// Blue and green in a chessboard, a purple pair on top to keep the board going, and a red
// block at row 0 column 0 with nothing red around it.
const BoardFixture::Picture LoneRed = {"BGBGBGBGPP", "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG",
                                       "GBGBGBGBGB", "BGBGBGBGBG", "GBGBGBGBGB", "BGBGBGBGBG", "RBGBGBGBGB"};

class PropsTest : public BoardFixture {
protected:
    // A single lookup that does not wait, so tests poll it while running frames when a popup needs
    // time to open.
    template <class T> Engine::Ref<T> Popup(const char* name) {
        return UIManager::Instance()->FindUI(name).As<T>();
    }
};

// Even columns alternate blue and yellow, odd ones green and purple: no two neighbours match,
// and none do after a column drops a row either. A red block sits at row 0 column 0.
BoardFixture::Picture StripesWithRed() {
    // A chessboard would not do here: when a column falls one row, its blue block from row 1 lands
    // beside the blue one in the next column and forms a group. With separate colour pairs for
    // even and odd columns, a fall cannot make neighbours match.
    BoardFixture::Picture picture;
    for (int line = 0; line < 10; ++line) {
        std::string text;
        for (int column = 0; column < 10; ++column)
            text += column % 2 == 0 ? (line % 2 == 0 ? 'B' : 'Y') : (line % 2 == 0 ? 'G' : 'P');
        picture.push_back(text);
    }
    picture[9][0] = 'R';
    return picture;
}

// The block above is remembered before the tap, so the check proves that the same object moved
// down rather than that a similar one was made. The 6000 ms run exceeds the five-second hint wait,
// which shows that no wait was started unseen. ItemsList holds one entry per cell, hence 100 with
// a block gone.
TEST_F(PropsTest, TheHammerTakesALoneBlockForTenPointsAndLeavesTheHintToTheNextTap) {
    LayBoard(LoneRed);
    controller->OnHammerClicked();
    const Engine::Ref<CleanBlockItem> above = BlockAt(1, 0);
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    loop.RunFor(1000);
    EXPECT_EQ(PlayerData::Instance().ScoreInfo().Value(), 10);
    EXPECT_EQ(BlockAt(0, 0), above) << "the column fell";
    EXPECT_FALSE(controller->IsHammerArmed());
    EXPECT_FALSE(controller->IsHintPending()) << "no hint until the next tap";
    loop.RunFor(6000);
    EXPECT_TRUE(controller->HintAniTweens().empty());
    ASSERT_EQ(controller->ItemsList.size(), 100u) << "the purple pair keeps the board going";

    // Row 5 column 5 is a lone green block in a column the hammer did not touch, so this tap
    // removes nothing and only restarts the wait.
    Engine::Task<void> next = Tap(5, 5);
    Finish(next);
    EXPECT_TRUE(controller->IsHintPending()) << "the next tap restarts the hint";
}

struct LastHammerCase {
    const char* name;
    int reds; // from the bottom left, on stripes without a group
};

class LastHammerTest : public PropsTest, public ::testing::WithParamInterface<LastHammerCase> {};

// One red tests the hammer on a lone block, two on the last group; either way the stripes left
// have no match. Clearing the rest and ending the board belong to the tap's own task, so no extra
// frames are run before the checks.
TEST_P(LastHammerTest, AHammerThatLeavesNoGroupEndsTheBoard) {
    LayBoard(FillFromBottom(StripesWithRed(), 'R', GetParam().reds));
    controller->OnHammerClicked();
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    EXPECT_TRUE(controller->ItemsList.empty()) << "the blocks left were cleared";
    EXPECT_TRUE(controller->IsEnd().Value()) << "below the target: the board asks to continue";
}

INSTANTIATE_TEST_SUITE_P(Props, LastHammerTest,
                         ::testing::Values(LastHammerCase{"LoneBlock", 1}, LastHammerCase{"LastPair", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 0 starts with six reds, which score 360 together. Along with the 10 for a lone block, that
// fits ten times the square of the count: 6 x 6 x 10.
TEST_F(PropsTest, TheHammerOnAGroupTakesItAllLikeATap) {
    Picture picture = LoneRed;
    picture[9] = "RRRRRRBGBG";
    LayBoard(picture);
    controller->OnHammerClicked();
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap);
    loop.RunFor(2000);
    EXPECT_EQ(PlayerData::Instance().ScoreInfo().Value(), 360);
}

TEST_F(PropsTest, ArmingOnePropDisarmsTheOther) {
    controller->OnHammerClicked();
    controller->OnChangeClicked();
    EXPECT_TRUE(controller->IsChangeArmed());
    EXPECT_FALSE(controller->IsHammerArmed());
    controller->OnHammerClicked();
    EXPECT_TRUE(controller->IsHammerArmed());
    EXPECT_FALSE(controller->IsChangeArmed());
}

// The popup offers four samples and leaves out red, the tapped block's own colour. The tap's task
// ends while the popup is still open, so the pick is a separate step and the change is disarmed
// before it. Only the letter for row 0 column 0 may differ at the end.
TEST_F(PropsTest, TheColourChangeRepaintsAnyBlockWithTheSamplePickedAndRemovesNothing) {
    LayBoard(LoneRed);
    const Picture before = Draw();
    controller->OnChangeClicked();
    Engine::Task<void> tap = Tap(0, 0);
    Finish(tap, 10);
    EXPECT_FALSE(controller->IsChangeArmed()) << "disarmed once the popup is open";
    Engine::Ref<UIChangePopup> popup = Popup<UIChangePopup>("UIChangePopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->OriginItem(), BlockAt(0, 0));
    std::vector<std::string> samples;
    for (const auto& sample : popup->ItemsList)
        samples.push_back(sample->ImageName);
    EXPECT_EQ(samples,
              (std::vector<std::string>{"block_yellow", "block_blue", "block_green", "block_purple"}));
    EXPECT_EQ(popup->ItemsList[3]->ContentImage->GetSprite(),
              controller->GameConfig()->GetSprite("block_purple"));

    // The row sits a block above the tapped block, pushed inside the left edge.
    const float halfWidth = popup->ContentTransform->rect().width / 2;
    EXPECT_FLOAT_EQ(popup->ContentTransform->LocalPosition().x, halfWidth - UIChangePopup::HalfReach);
    // The block and the row have different parents, so the block's position is brought into the
    // popup's space before the heights are compared.
    const Engine::Vector2 block =
        popup->Transform().InverseTransformPoint(BlockAt(0, 0)->Transform().Position());
    EXPECT_NEAR(popup->ContentTransform->LocalPosition().y, block.y + 66, 0.01);

    Engine::PointerEventData press;
    popup->ItemsList[3]->OnPointerDown(press);
    loop.RunFrames(2);
    EXPECT_FALSE(popup) << "a pick closes the popup";
    EXPECT_EQ(BlockAt(0, 0)->ImageName, "block_purple");
    EXPECT_EQ(BlockAt(0, 0)->ContentImage->GetSprite(), controller->GameConfig()->GetSprite("block_purple"));
    Picture after = before;
    after[9][0] = 'P';
    EXPECT_EQ(Draw(), after);
}

// Rows 0 to 2 are full and row 3 has seven blocks, 3 x 10 + 7 = 37, so the test covers both filled
// and empty cells.
TEST_F(PropsTest, RefreshRecoloursTheBlocksLeftInTheirCellsAndRestartsTheHintWait) {
    Picture picture = LoneRed;
    for (int line = 0; line < 6; ++line)
        picture[static_cast<std::size_t>(line)] = "..........";
    picture[6] = "BGBGBGB...";
    LayBoard(picture);
    const Picture before = Draw();
    int occupied = 0;
    for (const auto& block : controller->ItemsList)
        occupied += block ? 1 : 0;
    ASSERT_EQ(occupied, 37);

    const std::uint32_t seed = 77;
    // A second generator with the same seed predicts the refresh. Names are drawn for all 100
    // cells, empty ones included, and each block takes the name at its own index. The game's
    // generator is seeded just before the refresh, because a draw in between would shift the
    // sequence.
    GameRandom expectedDraw(loop);
    expectedDraw.Seed(seed);
    const std::vector<std::string> names = controller->GameConfig()->MakeItems(10, 10, expectedDraw);
    loop.Service<GameRandom>().Seed(seed);
    controller->OnRefreshClicked();

    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        const CleanBlockItem* block = controller->ItemsList[static_cast<std::size_t>(index)].Get();
        EXPECT_EQ(block != nullptr,
                  before[static_cast<std::size_t>(9 - index / 10)][static_cast<std::size_t>(index % 10)] !=
                      '.');
        if (block) {
            EXPECT_EQ(block->ImageName, names[static_cast<std::size_t>(index)]) << "cell " << index;
        }
    }
    EXPECT_TRUE(controller->IsHintPending());
}

// The tap is left unfinished on purpose: starting it already marks the controller as crashing, and
// the refresh has to be ignored in that state. Finishing it at the end keeps its task from being
// cut off midway.
TEST_F(PropsTest, RefreshDuringATapChangesNothing) {
    Picture picture = LoneRed;
    picture[9] = "RRBGBGBGBG";
    LayBoard(picture);
    Engine::Task<void> tap = Tap(0, 0);
    ASSERT_TRUE(controller->IsCrashing());
    const Picture during = Draw();
    controller->OnRefreshClicked();
    EXPECT_EQ(Draw(), during);
    Finish(tap);
}

// Member pointers let one test body serve all three props: the page's button, the handler behind
// it and the player's counter it spends.
struct RefusedPropCase {
    const char* name;
    Engine::Ref<Engine::Button> UIGamePage::*button;
    void (UIGamePage::*press)();
    Engine::IntReactiveProperty& (PlayerData::*counter)();
};

class RefusedPropTest : public PropsTest, public ::testing::WithParamInterface<RefusedPropCase> {
protected:
    // The button is greyed, and neither a click nor its handler spends anything.
    void ExpectRefused(Engine::Button& button, const char* when) {
        loop.RunFrame();
        EXPECT_FALSE(button.Interactable()) << when;
        EXPECT_EQ(button.TargetGraphic()->Tint(), button.Colors().disabledColor) << when;
        // Drawn after the frame has run, so the comparison below covers just the click and the
        // direct call to the handler, which goes around the greyed button.
        const Picture board = Draw();
        Click(button.GetGameObject());
        (page.Get()->*GetParam().press)();
        EXPECT_EQ((PlayerData::Instance().*GetParam().counter)().Value(), 1) << when;
        EXPECT_FALSE(controller->IsHammerArmed() || controller->IsChangeArmed()) << when;
        EXPECT_EQ(Draw(), board) << when;
    }
};

// The counter is set to 1 once and has to survive both refusals, during the tap and while the new
// board drops in, before the last click takes it to 0. ExpectRefused relies on that value of 1.
// Starting with none would lead to the prop popup instead of a refusal.
TEST_P(RefusedPropTest, APropTheBoardCannotTakeIsNotSpentAndItsButtonIsGreyedMeanwhile) {
    Picture picture = LoneRed;
    picture[9] = "RRBGBGBGBG";
    LayBoard(picture);
    Engine::IntReactiveProperty& counter = (PlayerData::Instance().*GetParam().counter)();
    counter.SetValue(1);
    Engine::Button& button = *(page.Get()->*GetParam().button);
    loop.RunFrame();
    ASSERT_TRUE(button.Interactable());

    Engine::Task<void> tap = Tap(0, 0);
    ExpectRefused(button, "while a tap is resolved");
    Finish(tap);
    loop.RunFrame();
    EXPECT_TRUE(button.Interactable()) << "once the tap is over";

    page->OnRestartClicked();
    ExpectRefused(button, "while a new board drops in");
    WaitForBoard();
    loop.RunFrame();
    ASSERT_TRUE(button.Interactable()) << "on the new board";
    Click(button.GetGameObject());
    EXPECT_EQ(counter.Value(), 0) << "a prop the board takes is spent";
}

INSTANTIATE_TEST_SUITE_P(
    Props, RefusedPropTest,
    ::testing::Values(RefusedPropCase{"Refresh", &UIGamePage::RefreshBtn, &UIGamePage::OnRefreshClicked,
                                      &PlayerData::PropRefreshInfo},
                      RefusedPropCase{"Hammer", &UIGamePage::HammerBtn, &UIGamePage::OnHammerClicked,
                                      &PlayerData::PropHammerInfo},
                      RefusedPropCase{"Change", &UIGamePage::ChangeBtn, &UIGamePage::OnChangeClicked,
                                      &PlayerData::PropChangeInfo}),
    [](const auto& info) { return std::string(info.param.name); });

// Each press is paid for, 2 to 0, though only one hammer can be armed. Arming the change
// afterwards replaces the hammer.
TEST_F(PropsTest, APressedPropButtonSpendsOneAndTwoHammerPressesArmOne) {
    PlayerData& player = PlayerData::Instance();
    player.PropHammerInfo().SetValue(2);
    page->OnHammerClicked();
    page->OnHammerClicked();
    EXPECT_EQ(player.PropHammerInfo().Value(), 0);
    EXPECT_TRUE(controller->IsHammerArmed());
    player.PropChangeInfo().SetValue(1);
    page->OnChangeClicked();
    EXPECT_EQ(player.PropChangeInfo().Value(), 0);
    EXPECT_TRUE(controller->IsChangeArmed());
    EXPECT_FALSE(controller->IsHammerArmed()) << "spent, and no longer armed";
}

TEST_F(PropsTest, WithoutRefreshesTheButtonDescribesThePropAndAWatchedVideoAddsOneWithoutRefreshing) {
    LayBoard(LoneRed);
    const Picture before = Draw();
    page->OnRefreshClicked();
    Engine::Ref<UIGamePropPopup> popup;
    // The assignment inside the condition keeps the popup that ended the wait, so it need not be
    // looked up again.
    loop.RunUntil([&] { return static_cast<bool>(popup = Popup<UIGamePropPopup>("UIGamePropPopup")); }, 10);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurrentPropType(), GamePropType::Refresh);
    EXPECT_EQ(popup->PropDescLbl->GetText(), popup->PropConfig->GetPropDescUS(GamePropType::Refresh));
    EXPECT_EQ(popup->PropIcon->GetSprite(), popup->PropConfig->GetPropIcon(GamePropType::Refresh));
    EXPECT_EQ(popup->GetPropButton->adPlacement, "ad_rv_auto");

    // The click alone leaves the counter at 0; two frames later it is 1, the popup has gone and
    // the board is unchanged.
    popup->GetPropButton->OnClick();
    EXPECT_EQ(PlayerData::Instance().PropRefreshInfo().Value(), 0) << "paid when the video closes";
    loop.RunFrames(2);
    EXPECT_EQ(PlayerData::Instance().PropRefreshInfo().Value(), 1);
    EXPECT_FALSE(popup) << "the popup closes with the reward";
    EXPECT_EQ(Draw(), before) << "the prop is only added, not used";
}

// With no hammer to spend, the press opens the prop popup. The shop has to appear first, and two
// frames later the prop popup must be gone.
TEST_F(PropsTest, WithoutHammersThePropPopupsShopButtonOpensTheToolShopInItsPlace) {
    page->OnHammerClicked();
    Engine::Ref<UIGamePropPopup> popup;
    loop.RunUntil([&] { return static_cast<bool>(popup = Popup<UIGamePropPopup>("UIGamePropPopup")); }, 10);
    ASSERT_TRUE(popup);
    loop.RunFor(600);
    popup->ShopButton->onClick.Invoke();
    EXPECT_TRUE(
        loop.RunUntil([&] { return static_cast<bool>(Popup<Shop::UIToolsShop>("UIToolsShop")); }, 30));
    loop.RunFrames(2);
    EXPECT_FALSE(popup);
}

} // namespace
} // namespace Tesselle::UI::Game
