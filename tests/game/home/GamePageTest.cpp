/*
 * Plays the game page as a player would and checks labels, bar, board, popups and buttons against
 * the shared player data. A test sets the stored level and score first, opens the scene, answers
 * the question if a score was stored, and waits for the board before it taps. Time is virtual, so
 * the waits in frames or milliseconds are exact and can pin down where a tween stands. Boards are
 * told apart by the address of their first block.
 */
#include "tests/game/home/GamePageFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/storage/DeviceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ScoreRules.h"
#include "game/home/UIGameFailPopup.h"
#include "game/pages/UIToastPopup.h"
#include "game/pages/cashredeem/UICashRedeemView.h"
#include "sdk/bridge/AnalyticsArgs.h"

#include <memory>
#include <string>

namespace Tesselle::UI::Game::Testing {
namespace {

using GamePageTest = GamePageFixture;

// The mask's fill for a bar at `p`.
float MaskFor(float p) {
    // The mask covers the part of the bar not yet reached, so its fill falls as `p` rises. The
    // scale and offset keep it slightly inside the image: 0 gives about 0.9934, 0.5 gives 0.5 and
    // 0.999 gives about 0.0076. A full bar does not follow this formula, since the page sets its
    // fill to exactly 0.
    return (1 - p) * UIGamePage::ProgressMaskScale + UIGamePage::ProgressMaskOffset;
}

TEST_F(GamePageTest, CreationShowsThePlayersValuesAndHidesWhatThisEditionDoesNotShow) {
    // These values are set before the scene opens, so the checks below show what the page reads
    // while it is created. The score stays 0 to keep the continue question away.
    player.LevelInfo().SetValue(3);
    player.ScoreInfo().SetValue(0);
    player.PropRefreshInfo().SetValue(2);
    player.PropHammerInfo().SetValue(4);
    player.PropChangeInfo().SetValue(1);
    OpenGameScene();

    EXPECT_EQ(page->LevelLbl->GetText(), "~3~");
    EXPECT_EQ(page->TargetLbl->GetText(), std::to_string(ScoreRules::TargetScore(3)));
    EXPECT_EQ(page->ScoreLbl->GetText(), "0");
    EXPECT_EQ(page->PropRefreshCountLbl->GetText(), "2");
    EXPECT_EQ(page->PropHammerCountLbl->GetText(), "4");
    EXPECT_EQ(page->PropChangeCountLbl->GetText(), "1");
    // Changed after creation and read back without running a frame: the label has to follow the
    // value at once.
    player.PropHammerInfo().SetValue(3);
    EXPECT_EQ(page->PropHammerCountLbl->GetText(), "3") << "the counts stay bound";

    EXPECT_EQ(page->Bg->GetSprite(), page->BgAndroidSprite);
    EXPECT_FALSE(page->UserBtn->GetGameObject().ActiveSelf());
    EXPECT_TRUE(page->PandaBar->GetGameObject().ActiveSelf());
    EXPECT_FALSE(page->SlotMachineAnimButton->Interactable());
    EXPECT_FALSE(page->CompleteFlagImg->GetGameObject().ActiveSelf());
    EXPECT_EQ(page->CompleteFlagImg->GetSprite(), page->CompleteFlagImgSpriteUS);
    EXPECT_FALSE(page->EnergyObject->ActiveSelf()) << "offline there is no energy to show";
}

TEST_F(GamePageTest, TheSlotMachineStepsAsideJustShortOfAWithdrawalAndAfterFiveCashWins) {
    OpenGameScene();
    // `shown` tells whether the slot machine is visible at that cash value, and `text` is the
    // amount with two decimals and a comma between thousands.
    struct Case {
        float viewCash;
        bool shown;
        std::string text;
    };
    // The values sit on both sides of the band in which the machine hides: 19.70 and 19.80 are
    // inside, 19.69 and 19.97 outside. The last value, 1234.5, leaves the machine visible, which
    // the reward count checks below depend on.
    for (const Case& c :
         {Case{19.80f, false, "19.80"}, Case{19.97f, true, "19.97"}, Case{19.69f, true, "19.69"},
          Case{19.70f, false, "19.70"}, Case{1234.5f, true, "1,234.50"}}) {
        player.ViewCash().SetValue(c.viewCash);
        EXPECT_EQ(page->SlotMachineAnimObject->ActiveSelf(), c.shown) << c.viewCash;
        EXPECT_EQ(page->DollorValueText->GetText(), c.text);
    }
    // Five cash rewards in the level hide the machine although the cash value would show it, and
    // going back to four brings it back.
    player.CurrentLevelSlotCashRewardCount().SetValue(5);
    EXPECT_FALSE(page->SlotMachineAnimObject->ActiveSelf());
    player.CurrentLevelSlotCashRewardCount().SetValue(4);
    EXPECT_TRUE(page->SlotMachineAnimObject->ActiveSelf());
}

TEST_F(GamePageTest, WithNoStoredScoreThePageBuildsABoardAtOnce) {
    OpenGameScene();
    WaitForBoard();
    // With a score of 0 there is nothing to continue, so the board arrives without an answer from
    // the player.
    EXPECT_FALSE(Page<UIGameFailPopup>("UIGameFailPopup"));
    for (const auto& block : controller->ItemsList)
        ASSERT_TRUE(block && block->GetGameObject().Parent() == page->Content.Get());
}

TEST_F(GamePageTest, AStoredScoreAsksToContinueFirstAndContinuingKeepsLevelAndScoreAndTheirBar) {
    // A score above 0 at opening is what brings up the question. Both values must be set before
    // OpenGameScene.
    player.LevelInfo().SetValue(2);
    player.ScoreInfo().SetValue(2500);
    OpenGameScene();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Page<UIGameFailPopup>("UIGameFailPopup")); }, 10));
    Engine::Ref<UIGameFailPopup> popup = Page<UIGameFailPopup>("UIGameFailPopup");
    EXPECT_EQ(popup->m_CurrentType(), UIGameFailPopupType::NewOpen);
    EXPECT_NE(popup->NewOpenTextUS->GetText().find(">2500 points<"), std::string::npos);
    // A full second passes with the question open, longer than a board would need to begin, and
    // the block list must still be empty.
    loop.RunFor(1000);
    EXPECT_TRUE(controller->ItemsList.empty()) << "no board before the answer";

    Click(popup->ContinueBtn->GetGameObject());
    WaitForBoard();
    EXPECT_FALSE(Page<UIGameFailPopup>("UIGameFailPopup"));
    EXPECT_EQ(player.LevelInfo().Value(), 2);
    EXPECT_EQ(player.ScoreInfo().Value(), 2500);
    // Leaves time for the mask's tween of 0.08 seconds, so the exact comparison below sees its end
    // value.
    loop.RunFor(100);
    EXPECT_FLOAT_EQ(page->ProgressImg->FillAmount(), MaskFor(2500.0f / ScoreRules::TargetScore(2)));
}

TEST_F(GamePageTest, RestartingFromTheQuestionStartsLevelOneWithNoScore) {
    // Level 4 and 9000 points differ from the fresh start of level 1 and 0 points, so the checks
    // cannot pass on values left untouched.
    player.LevelInfo().SetValue(4);
    player.ScoreInfo().SetValue(9000);
    OpenGameScene();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Page<UIGameFailPopup>("UIGameFailPopup")); }, 10));
    Click(Page<UIGameFailPopup>("UIGameFailPopup")->RestartBtn->GetGameObject());
    WaitForBoard();
    EXPECT_EQ(player.LevelInfo().Value(), 1);
    EXPECT_EQ(player.ScoreInfo().Value(), 0);
    EXPECT_EQ(page->LevelLbl->GetText(), "~1~");
    EXPECT_EQ(page->ScoreLbl->GetText(), "0");
}

TEST_F(GamePageTest, ABoardEndedBelowItsTargetAsksWhetherToContinueAndContinueBuildsANewBoard) {
    OpenGameScene();
    WaitForBoard();
    // 700 points are set as a score below the target of level 1; ending the board then leads to
    // the Fail question and not to the next level.
    player.ScoreInfo().SetValue(700);
    controller->IsEnd().SetValue(true);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Page<UIGameFailPopup>("UIGameFailPopup")); }, 10));
    Engine::Ref<UIGameFailPopup> popup = Page<UIGameFailPopup>("UIGameFailPopup");
    EXPECT_EQ(popup->m_CurrentType(), UIGameFailPopupType::Fail);
    EXPECT_TRUE(popup->FailTextUS->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->NewOpenTextUS->GetGameObject().ActiveSelf());

    // Kept as a plain address for comparison. It must not be dereferenced after the click, because
    // the new board replaces the blocks.
    const CleanBlockItem* oldBlock = controller->ItemsList.front().Get();
    Click(popup->ContinueBtn->GetGameObject());
    WaitForBoard();
    EXPECT_NE(controller->ItemsList.front().Get(), oldBlock) << "a new board";
    EXPECT_FALSE(controller->IsEnd().Value());
    // Continuing after a failed board costs nothing: the 700 points and level 1 both stay.
    EXPECT_EQ(player.ScoreInfo().Value(), 700);
    EXPECT_EQ(player.LevelInfo().Value(), 1);
}

TEST_F(GamePageTest, TapsAreResolvedOneAtATimeAndTapsDuringAResolutionAreDropped) {
    OpenGameScene();
    WaitForBoard();
    // The test needs two separate groups, one to tap and one whose taps are to be dropped.
    ASSERT_GE(controller->HitItemsGroups().size(), 2u);
    // A copy of the reference, not a reference into the group list, so it can still tell after the
    // resolution whether this block exists.
    const auto second = controller->HitItemsGroups()[1].front();
    const int size = TapFirstGroup();
    ASSERT_GE(size, 2);
    // No frame has run since the click, so the flag must go up within the click itself. That is
    // what closes the gap for a second tap.
    EXPECT_TRUE(page->IsClicking);
    loop.RunFrame();
    Click(second->GetGameObject());
    Click(second->GetGameObject());
    WaitUntilSettled();
    // The labels fly to the score after the resolution; only the first group's points arrive.
    loop.RunFor(3000);
    // A group of n blocks scores 10 * n * n, so 3 blocks bring 90 points. Had a dropped tap been
    // queued instead, the second group's points would be in the sum as well.
    EXPECT_EQ(player.ScoreInfo().Value(), 10 * size * size);
    EXPECT_TRUE(second) << "the dropped tap removed nothing";

    const int next = TapFirstGroup();
    ASSERT_GE(next, 2);
    EXPECT_TRUE(page->IsClicking) << "a tap after the resolution is taken";
    WaitUntilSettled();
    loop.RunFor(3000);
    // The two groups are scored separately and added: 3 blocks and then 2 give 90 + 40 = 130, not
    // the 250 of one group of five.
    EXPECT_EQ(player.ScoreInfo().Value(), 10 * size * size + 10 * next * next);
}

// A component no registry knows: a copy of a template holding one cannot be made.
class Unregistered : public Engine::Component {};

TEST_F(GamePageTest, AFailedTapResolutionIsLoggedAndTheNextTapIsTaken) {
    OpenGameScene();
    WaitForBoard();
    // The group's score labels cannot be made, so its resolution fails on the first one.
    std::unique_ptr<Engine::GameObject> broken = world.NewObject("BrokenLabel");
    // This component makes copying the template fail. The object stays owned by the test until its
    // end, so the blocks can point at it in the meantime.
    broken->AddComponent<Unregistered>();
    // The group is copied, so the same blocks can be given their template back later even if the
    // controller has rebuilt its list.
    const UIGameController::ItemGroup group = controller->HitItemsGroups().front();
    const Engine::Ref<Engine::GameObject> label = group.front()->scoreTemplate;
    // Each block has its own template reference, so all of them are switched; whichever block's
    // label is made first then fails.
    for (const auto& block : group)
        block->scoreTemplate = broken.get();
    ASSERT_GE(TapFirstGroup(), 2);
    // The flag must drop after the failure too. If it stayed up, the page would ignore taps from
    // then on.
    ASSERT_TRUE(RunUntil([&] { return !page->IsClicking; }, 120));
    ASSERT_FALSE(errors.Messages().empty());
    EXPECT_NE(errors.Messages().back().find("tap resolution failed"), std::string::npos);

    // The working template has to be back before the next tap, or that resolution would fail in
    // the same way.
    for (const auto& block : group)
        block->scoreTemplate = label;
    ASSERT_GE(TapFirstGroup(), 2);
    EXPECT_TRUE(page->IsClicking) << "the page takes taps again";
}

TEST_F(GamePageTest, TheScoreBumpsItsLabelAndMovesTheBar) {
    OpenGameScene();
    WaitForBoard();
    player.ScoreInfo().SetValue(400);
    EXPECT_EQ(page->ScoreLbl->GetText(), "400");
    // The bump takes 0.2 seconds: after 100 ms the label is at its peak of 1.2, and after 200 ms
    // it is back at exactly 1. The bar's shorter tween has ended by then as well.
    loop.RunFor(100);
    EXPECT_NEAR(page->ScoreLbl->Transform().LocalScale().x, 1.2f, 0.01f);
    loop.RunFor(100);
    EXPECT_FLOAT_EQ(page->ScoreLbl->Transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(page->ProgressImg->FillAmount(), MaskFor(400.0f / ScoreRules::TargetScore(1)));
    EXPECT_TRUE(page->ProgressAnimation1->IsPlaying());

    player.ScoreInfo().SetValue(100);
    loop.RunFor(200);
    EXPECT_FLOAT_EQ(page->ScoreLbl->Transform().LocalScale().x, 1.0f) << "a lower score does not bump";
}

TEST_F(GamePageTest, TheBarsMaskTweensInEightHundredthsOfASecondAndAFullBarIsSetAtOnce) {
    OpenGameScene();
    // `p` is the progress handed to the page and `fill` the mask value expected at the end of the
    // tween, written out as a number so that it also checks the constants behind MaskFor.
    struct Case {
        float p;
        float fill;
    };
    for (const Case& c :
         {Case{0, 0.9934211f}, Case{0.5f, 0.5f}, Case{0.25f, 0.7467105f}, Case{0.999f, 0.0075658f}}) {
        page->SetProgress(c.p);
        // The tween ends in the fifth frame, so the fill must differ from its goal after four
        // frames and match it after one more.
        loop.RunFrames(4);
        EXPECT_NE(page->ProgressImg->FillAmount(), c.fill) << "still on its way at " << c.p;
        loop.RunFrame();
        EXPECT_NEAR(page->ProgressImg->FillAmount(), c.fill, 1e-6f) << c.p;
        EXPECT_TRUE(page->ProgressAnimation1->IsPlaying());
    }
    // Progress of 1 and above is treated alike. The tween towards 0.5 is only two frames old when
    // the full value arrives, so it has to be stopped; left running, it would pull the mask back
    // within the next six frames.
    for (float full : {1.0f, 1.3f}) {
        page->SetProgress(0.5f);
        loop.RunFrames(2);
        page->SetProgress(full);
        EXPECT_EQ(page->ProgressImg->FillAmount(), 0) << full;
        EXPECT_FALSE(page->ProgressAnimation1->IsPlaying());
        loop.RunFrames(6);
        EXPECT_EQ(page->ProgressImg->FillAmount(), 0) << "no tween left to undo it";
    }
}

TEST_F(GamePageTest, WithoutALevelYetTheBarStaysEmptyInsteadOfDividingByANullTarget) {
    // Level 0 stands for a player without a level. The 500 points must not move the bar, so its
    // mask keeps the value for a progress of 0, about 0.9934.
    player.LevelInfo().SetValue(0);
    player.ScoreInfo().SetValue(500);
    OpenGameScene();
    loop.RunFor(100);
    EXPECT_FLOAT_EQ(page->ProgressImg->FillAmount(), MaskFor(0));
}

TEST_F(GamePageTest, TheSlotChargeShowsItsPercentAndOnlyAFullChargeOpensTheSlotMachine) {
    OpenGameScene();
    // `mask` is the uncovered remainder, 1 - p and not below 0, and `full` is true from a charge
    // of 1 upwards.
    struct Case {
        float p;
        std::string text;
        float mask;
        bool full;
    };
    // The percentage is cut off, not rounded: 0.456 shows 45% and 0.999 shows 99%, so 100% appears
    // only when the button really opens. 1.3 is capped at 100%. Full and partial charges
    // alternate, so the button and both animations are switched in both directions.
    for (const Case& c :
         {Case{0.456f, "45%", 0.544f, false}, Case{1.3f, "100%", 0, true}, Case{0, "0%", 1, false},
          Case{1, "100%", 0, true}, Case{0.999f, "99%", 0.001f, false}}) {
        page->SetSlotProgress(c.p);
        EXPECT_EQ(page->SlotMachineAnimProgressText->GetText(), c.text) << c.p;
        EXPECT_NEAR(page->SlotMachineAnimMaskImage->FillAmount(), c.mask, 1e-6f) << c.p;
        EXPECT_EQ(page->SlotMachineAnimButton->Interactable(), c.full) << c.p;
        EXPECT_EQ(page->SlotScaleAnimateImg->ActiveSelf(), !c.full);
        EXPECT_EQ(page->SlotScrollAnimateImg->ActiveSelf(), c.full);
        if (c.full) {
            EXPECT_TRUE(page->SlotScrollAnimateImg->GetComponent<Engine::Animator>()->GetBool("AnimPlay"));
        }
    }
}

TEST_F(GamePageTest, ARiseOfTheLevelBuildsTheNextBoardAndARestartDoesNot) {
    OpenGameScene();
    WaitForBoard();
    // Starting from 7 instead of an empty store shows that the counter is increased, giving 8, and
    // not just set to 1.
    loop.Service<Engine::DeviceStore>().SetInt(Util::LevelAchievedArgs::StoreKey, 7);
    player.ScoreInfo().SetValue(1000);
    // Lets the tween started by the new score finish before the level changes the target under it.
    loop.RunFor(100);
    const CleanBlockItem* first = controller->ItemsList.front().Get();

    controller->Level().SetValue(2);
    EXPECT_EQ(page->LevelLbl->GetText(), "~2~");
    EXPECT_EQ(page->TargetLbl->GetText(), std::to_string(ScoreRules::TargetScore(2)));
    // The page remembers the level it last built for, which lets it tell a rise from a drop.
    EXPECT_EQ(page->m_OriginLevl, 2);
    WaitForBoard();
    EXPECT_NE(controller->ItemsList.front().Get(), first);
    loop.RunFor(100);
    EXPECT_FLOAT_EQ(page->ProgressImg->FillAmount(), MaskFor(1000.0f / ScoreRules::TargetScore(2)))
        << "a new level's bar shows the score's share of its cumulative target";
    EXPECT_EQ(loop.Service<Engine::DeviceStore>().GetInt(Util::LevelAchievedArgs::StoreKey), 8)
        << "the level-achieved event counted one more";

    const CleanBlockItem* second = controller->ItemsList.front().Get();
    // The label follows the level down, but the same first block half a second later shows that
    // the board was left alone.
    controller->Level().SetValue(1);
    loop.RunFor(500);
    EXPECT_EQ(controller->ItemsList.front().Get(), second) << "a drop of the level builds nothing";
    EXPECT_EQ(page->LevelLbl->GetText(), "~1~");
}

TEST_F(GamePageTest, TheRestartButtonBuildsANewBoardAtTheSameLevelAndScore) {
    player.LevelInfo().SetValue(3);
    OpenGameScene();
    WaitForBoard();
    player.ScoreInfo().SetValue(4000);
    const CleanBlockItem* first = controller->ItemsList.front().Get();
    // This button differs from the popup's button of the same name: it replaces the board but
    // keeps level 3 and the 4000 points, where the popup's restart goes back to level 1 with no
    // score.
    Click(page->RestartBtn->GetGameObject());
    WaitForBoard();
    EXPECT_NE(controller->ItemsList.front().Get(), first);
    EXPECT_EQ(player.LevelInfo().Value(), 3);
    EXPECT_EQ(player.ScoreInfo().Value(), 4000);
}

TEST_F(GamePageTest, ButtonsToPagesNotInTheGameYetSayTheyAreComingSoonOncePerHalfSecond) {
    OpenGameScene();
    auto toasts = [&] { return world.FindObjectsOfType<Common::UIToastPopup>().size(); };
    for (Engine::Button* button : {page->PandaBar->PandaButton.Get()}) {
        // Toasts are counted relative to this moment, so earlier ones still in the world do not
        // disturb the check.
        const std::size_t before = toasts();
        Click(button->GetGameObject());
        // Falls within half a second of the first click and must not add a second toast.
        Click(button->GetGameObject());
        loop.RunFrames(3);
        ASSERT_EQ(toasts(), before + 1) << button->GetGameObject().Name();
        EXPECT_EQ(world.FindObjectsOfType<Common::UIToastPopup>().back()->MessageLbl->GetText(),
                  UIGamePage::ComingSoonText);
        // Outlasts the half second in which further clicks are ignored, so the next button's click
        // is taken.
        loop.RunFor(600);
    }
    // The slot button only reacts with a full charge, so it is filled before the click.
    page->SetSlotProgress(1);
    const std::size_t before = toasts();
    Click(page->SlotMachineAnimButton->GetGameObject());
    loop.RunFrames(3);
    EXPECT_EQ(toasts(), before + 1);
    EXPECT_TRUE(page->SlotMachineAnimButton->Interactable()) << "the charge waits for the slot machine";
}

TEST_F(GamePageTest, TheCashButtonOpensTheGiftCardRedeemOncePerHalfSecond) {
    OpenGameScene();
    const std::size_t toasts = world.FindObjectsOfType<Common::UIToastPopup>().size();
    Click(page->PandaBar->PandaDollorButton->GetGameObject());
    Click(page->PandaBar->PandaDollorButton->GetGameObject());
    // The view is looked up by name through its base page type; the count below then checks the
    // concrete type and that the double click opened just one.
    ASSERT_TRUE(RunUntil(
        [&] { return static_cast<bool>(Page<KorvoFramework::UI::UIBasePage>("UICashRedeemView")); }, 10));
    loop.RunFrames(3);
    EXPECT_EQ(world.FindObjectsOfType<CashRedeem::UICashRedeemView>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Common::UIToastPopup>().size(), toasts) << "no coming-soon any more";
}

TEST_F(GamePageTest, EnergyTimeIsMinutesAndSecondsOfWholeSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Minutes do not turn into hours, so 6000 seconds read 100:00, while 125 seconds are 2 * 60 +
    // 5 and read 02:05. A negative rest, as when the time has just run out, shows 00:00. The
    // function is static, so no scene is needed.
    for (const Case& c : {Case{125, "02:05"}, Case{0, "00:00"}, Case{59, "00:59"}, Case{600, "10:00"},
                          Case{6000, "100:00"}, Case{-3, "00:00"}})
        EXPECT_EQ(UIGamePage::EnergyTimeText(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace Tesselle::UI::Game::Testing
