/*
 * Opens the fail popup directly through the UI manager, without the game scene, and checks what it
 * shows and what each answer does. A shared helper opens the popup and hangs counting actions on
 * it, so a test clicks a button, runs a frame or two and reads the counters. gtest builds a new
 * fixture object for each test, so the counters start at zero every time.
 */
#include "tests/game/home/GamePageFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIManager.h"
#include "game/home/UIGameFailPopup.h"
#include "sdk/bridge/AdsButton.h"

namespace Tesselle::UI::Game::Testing {
namespace {

class GameFailPopupTest : public GamePageFixture {
protected:
    // Gives the opening at most 10 frames to complete and then takes its result. The actions are
    // attached after that, so they count answers given to the open popup; they capture the
    // fixture, whose counters must still exist when a button is clicked.
    Engine::Ref<UIGameFailPopup> Open(KorvoFramework::Objects arguments) {
        Engine::Task<Engine::Ref<UIGameFailPopup>> opening =
            KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIGameFailPopup>(
                UIGameFailPopup::Path, nullptr, std::move(arguments));
        EXPECT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 10));
        Engine::Ref<UIGameFailPopup> popup = opening.GetResult();
        popup->OnContinueAction = [this] { ++continues; };
        popup->OnRestartAction = [this] { ++restarts; };
        return popup;
    }

    int continues = 0;
    int restarts = 0;
};

TEST_F(GameFailPopupTest, WithoutArgumentsItIsTheFailQuestionWithTheTemplatesText) {
    Engine::Ref<UIGameFailPopup> popup = Open({});
    ASSERT_TRUE(popup);
    // An empty argument list selects the Fail type. Of the four text objects just FailTextUS may
    // be active.
    EXPECT_EQ(popup->m_CurrentType(), UIGameFailPopupType::Fail);
    EXPECT_TRUE(popup->FailTextUS->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->FailTextUS->GetText().empty());
    EXPECT_FALSE(popup->NewOpenTextUS->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->FailText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->NewOpenText->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->ContinueBtn->GetComponent<Engine::Image>()->GetSprite(), popup->ButtonContinueSpriteUS);
    EXPECT_EQ(popup->RestartBtn->GetComponent<Engine::Image>()->GetSprite(), popup->ButtonRestartSpriteUS);
}

TEST_F(GameFailPopupTest, OpenedForAnEarlierRunItNamesThatRunsScoreInColourAndSize) {
    // The score has to be in place before the popup opens, because the finished sentence is
    // compared right afterwards.
    player.ScoreInfo().SetValue(2500);
    Engine::Ref<UIGameFailPopup> popup = Open(KorvoFramework::BoxAll(UIGameFailPopupType::NewOpen));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CurrentType(), UIGameFailPopupType::NewOpen);
    EXPECT_EQ(popup->NewOpenTextUS->GetText(),
              "Won <color=#FAEC4E><size=60>2500 points</size></color> last time, continue?");
    // PlainText leaves out the colour and size tags, so this is the sentence as the player reads
    // it.
    EXPECT_EQ(popup->NewOpenTextUS->PlainText(), "Won 2500 points last time, continue?");
    EXPECT_TRUE(popup->NewOpenTextUS->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->FailTextUS->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->NewOpenText->GetGameObject().ActiveSelf());
}

TEST_F(GameFailPopupTest, EachAnswerRunsItsActionOnceAndClosesThePopup) {
    struct Case {
        const char* button;
        int continues;
        int restarts;
    };
    for (const Case& c : {Case{"ContinueBtn", 1, 0}, Case{"RestartBtn", 0, 1}}) {
        // Both rounds share one pair of counters. Without this reset the 1 from the ContinueBtn
        // round would still stand in the RestartBtn round, which expects 0 continues.
        continues = restarts = 0;
        Engine::Ref<UIGameFailPopup> popup = Open({});
        // This reference points into the popup, so it must not be used after the frame below, in
        // which the popup goes away.
        const Engine::Button& button =
            *(std::string(c.button) == "ContinueBtn" ? popup->ContinueBtn : popup->RestartBtn);
        Click(button.GetGameObject());
        // The second click comes with no frame in between and must not run the action again.
        Click(button.GetGameObject());
        loop.RunFrame();
        EXPECT_EQ(continues, c.continues) << c.button;
        EXPECT_EQ(restarts, c.restarts) << c.button;
        EXPECT_FALSE(popup) << "closed and gone";
        EXPECT_FALSE(Page<UIGameFailPopup>("UIGameFailPopup"));
    }
}

TEST_F(GameFailPopupTest, TheRewardOfItsVideoButtonIsTheRestart) {
    Engine::Ref<UIGameFailPopup> popup = Open({});
    ASSERT_TRUE(popup->RestartAdsBtn);
    Click(popup->RestartAdsBtn->GetGameObject());
    // The reward path gets two frames, where the plain buttons get one.
    loop.RunFrames(2);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(continues, 0);
    EXPECT_FALSE(popup);
}

} // namespace
} // namespace Tesselle::UI::Game::Testing
