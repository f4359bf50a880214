/*
 * Checks the life of a page from opening to closing: waits tied to it, its create and close clips,
 * and the guard against closing twice. Pages are opened through the fixture, and the order of
 * their OnCreate and OnClose is read from its `calls` list. Waits do not end inside Close or
 * Destroy but when the loop runs its next frame, so the tests step the virtual clock by hand and
 * look before and after that frame.
 */
#include "framework/ui/UIBasePage.h"

#include "engine/scene/Instantiate.h"
#include "framework/ui/PageCloseException.h"
#include "tests/framework/support/PageFixture.h"

namespace KorvoFramework::UI {
namespace {

using Testing::UITestPage;
using Strings = std::vector<std::string>;

class UIBasePageTest : public Testing::PageFixture {};

TEST_F(UIBasePageTest, DelayOnAnOpenPageTakesItsGameTime) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    Engine::Task<void> waiting = page->Delay(0.5);
    // Half a second is 30 frames here, so after 29 the wait must still be pending and the next
    // frame completes it.
    loop.RunFrames(29);
    EXPECT_FALSE(waiting.IsCompleted());
    loop.RunFrame();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_NO_THROW(waiting.GetResult());
}

TEST_F(UIBasePageTest, DelayOnAPageThatClosesFailsWithPageCloseExceptionAtTheNextFrame) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    Engine::Task<void> waiting = page->Delay(0.5);
    // 200 of the 500 milliseconds pass, so the close below falls inside the wait and not after it.
    loop.RunFor(200);
    page->Close();
    EXPECT_FALSE(waiting.IsCompleted());
    loop.RunFrame();
    ASSERT_TRUE(waiting.IsCompleted());
    try {
        // A task keeps its failure until its result is asked for, so the exception surfaces here
        // and not in RunFrame.
        waiting.GetResult();
        FAIL() << "the wait should have failed";
    } catch (const PageCloseException& error) {
        EXPECT_STREQ(error.what(), "Page Close Exception");
    }
}

TEST_F(UIBasePageTest, WaitForCloseFinishesWhenThePagesObjectIsDestroyedDirectly) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    Engine::Task<void> waiting = page->WaitForClose();
    loop.RunFrames(2);
    EXPECT_FALSE(waiting.IsCompleted());
    // Destroying the object goes around Close, and whoever awaits the page must still be released.
    Engine::Destroy(page->GetGameObject());
    loop.RunFrame();
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(UIBasePageTest, CloseAsyncWithoutAPlayerClosesInTheSameFrame) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    EXPECT_EQ(page->PageAnimation(), nullptr);
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = "Unplayed";
    EXPECT_TRUE(page->PlayPageAnimationClip(clip).IsCompleted()) << "a clip with no player to play it";
    Engine::Task<void> closing = page->CloseAsync();
    EXPECT_TRUE(closing.IsCompleted());
    // The reference turns false because this page is destroyed on closing, without a frame having
    // run since CloseAsync.
    EXPECT_FALSE(page);
}

TEST_F(UIBasePageTest, CloseAsyncPlaysTheCloseClipToItsEndFirst) {
    Engine::Ref<UITestPage> popup = Open("UISamplePopup");
    Engine::Ref<Engine::GameObject> panel = popup->GetGameObject().FindChild("Panel");
    Engine::Task<void> closing = popup->CloseAsync();
    ASSERT_NE(popup->PageAnimation(), nullptr) << "added on first use";
    // Partway through the clip the panel has begun to shrink while the page is still open. OnClose
    // may run only once the clip is over.
    loop.RunFrames(8);
    EXPECT_TRUE(popup);
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_LT(panel->Transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(loop.RunUntil([&] { return closing.IsCompleted(); }, 20));
    EXPECT_FALSE(popup);
    EXPECT_EQ(calls, (Strings{"UISamplePopup OnCreate", "UISamplePopup OnClose"}));
}

TEST_F(UIBasePageTest, ClosingWhileTheCreateClipPlaysEndsTheClipWaitOnTheNextFrame) {
    Engine::Ref<UITestPage> page = Open("UISampleCreateClip");
    Engine::Animation* player = page->PageAnimation();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying("Pop"));
    // The player is already running this clip from the page's creation, so the task waits on a
    // clip that has most of its second left when the page closes.
    Engine::Task<void> waiting = page->PlayPageAnimationClip(player->GetClip("Pop"));
    loop.RunFrames(5);
    EXPECT_FALSE(waiting.IsCompleted()) << "the one-second clip is still playing";
    page->Close();
    loop.RunFrame();
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(UIBasePageTest, ClosingTwiceClosesOnce) {
    Engine::Ref<UITestPage> page = Open("UISampleCachedPopup");
    page->Close();
    // The page is a cached one, so its object outlives the first Close and the second call reaches
    // a live page. Without the guard it would run OnClose again or park the page twice.
    page->Close();
    EXPECT_EQ(calls, (Strings{"UISampleCachedPopup OnCreate", "UISampleCachedPopup OnClose"}));
    EXPECT_EQ(Manager().CachedCount("UISampleCachedPopup"), 1u);
}

TEST_F(UIBasePageTest, TheTemplatesCloseButtonClosesThePageOnce) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    loop.RunFrame(); // canvases take their place on the screen
    Engine::GameObject* close = page->GetGameObject().FindChild("Close");
    events.Click(CentreOf(*close));
    // The second click goes to the same spot within the same frame and must find nothing left to
    // close.
    events.Click(CentreOf(*close));
    EXPECT_FALSE(page);
    EXPECT_EQ(calls, (Strings{"UISamplePage OnCreate", "UISamplePage OnClose"}));
}

} // namespace
} // namespace KorvoFramework::UI
