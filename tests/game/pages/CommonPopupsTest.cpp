/*
 * Checks the small popups that many pages share: the toast, the reminder and the network notice.
 * Each test opens one through its static Show, runs the virtual main loop for a chosen time and
 * looks at what is still open. Toasts are found by searching the world, while the other two come
 * back as references from an awaited task. Those references turn false when the page is destroyed,
 * which is how closing is observed.
 */
#include "game/pages/GamePagesComponents.h"
#include "game/pages/UINetworkPopup.h"
#include "game/pages/UIRemindPopup.h"
#include "game/pages/UIToastPopup.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneComponents.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/support/UiFixture.h"

#include <string>
#include <vector>

namespace Tesselle::UI::Common {
namespace {

using KorvoFramework::UI::E_UILayer;
using KorvoFramework::UI::UIManager;

class CommonPopupsTest : public KorvoFramework::Testing::UiFixture {
protected:
    // The component types are registered before a test opens its first page, since the popups are
    // built from them.
    CommonPopupsTest() {
        Engine::RegisterSceneComponents(loop.Service<Engine::ComponentRegistry>());
        RegisterGamePagesComponents(loop.Service<Engine::ComponentRegistry>());
    }
    // The time scale is static and outlives the fixture, so a test that paused the game must not
    // leave the next one paused.
    ~CommonPopupsTest() override { Engine::Time::SetTimeScale(1); }

    UIManager& Manager() { return *UIManager::Instance(); }

    // Runs frames until the task is over or the limit is reached; a task that is still running
    // then fails the test before its result is asked for.
    template <class T> T Await(Engine::Task<T> task) {
        EXPECT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 10));
        return task.GetResult();
    }

    // The open toasts, oldest first.
    std::vector<UIToastPopup*> OpenToasts() {
        std::vector<UIToastPopup*> open;
        // A closed toast may still be found in the world for a while, so closed ones are skipped
        // rather than counted as open.
        for (UIToastPopup* toast : world.FindObjectsOfType<UIToastPopup>())
            if (!toast->IsClosed())
                open.push_back(toast);
        return open;
    }

    // Shows a toast and runs the frame that opens it.
    UIToastPopup* ShowToast(const std::string& message) {
        // Counted beforehand so that the wait ends on a new toast even when others are already
        // open. The newest is last in the list, hence back().
        const std::size_t before = OpenToasts().size();
        UIToastPopup::Show(message);
        loop.RunUntil([&] { return OpenToasts().size() > before; }, 10);
        return OpenToasts().empty() ? nullptr : OpenToasts().back();
    }
};

TEST_F(CommonPopupsTest, AToastShowsItsMessageForTwoSecondsOfGameTime) {
    UIToastPopup* toast = ShowToast("已复制");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->MessageLbl->GetText(), "已复制");
    EXPECT_EQ(toast->GetGameObject().Parent(), &Manager().GetCanvas(E_UILayer::Popup)->GetGameObject());
    // Brackets the two seconds: still open at 1900 ms, gone at 2050 ms.
    loop.RunFor(1900);
    EXPECT_EQ(OpenToasts().size(), 1u);
    loop.RunFor(150);
    EXPECT_TRUE(OpenToasts().empty());
    EXPECT_FALSE(Manager().FindUI("UIToastPopup"));
}

TEST_F(CommonPopupsTest, AToastShownWhileTheGameIsPausedStaysUntilTimeRunsAgain) {
    Engine::Time::SetTimeScale(0);
    ASSERT_NE(ShowToast("视频正在加载，请稍后尝试"), nullptr);
    // Ten seconds pass in the loop but none in game time, so the toast's two seconds have not
    // begun to run down.
    loop.RunFor(10000);
    EXPECT_EQ(OpenToasts().size(), 1u);
    Engine::Time::SetTimeScale(1);
    // The full two seconds are still due after the pause, with 100 ms to spare.
    loop.RunFor(2100);
    EXPECT_TRUE(OpenToasts().empty());
}

TEST_F(CommonPopupsTest, TwoToastsStackInsteadOfOverlappingAndEachClosesOnItsOwnTime) {
    UIToastPopup* first = ShowToast("提现成功");
    loop.RunFor(1000);
    UIToastPopup* second = ShowToast("现金不足");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(OpenToasts().size(), 2u);
    EXPECT_EQ(first->Slot(), 0);
    EXPECT_EQ(second->Slot(), 1);
    // A lower toast has the smaller y, so first minus second is positive, and a gap of at least
    // one height means no overlap.
    const float gap = first->Transform().anchoredPosition().y - second->Transform().anchoredPosition().y;
    EXPECT_GE(gap, first->Transform().rect().height) << "the second sits wholly below the first";

    loop.RunFor(1100); // the first's two seconds are up, not the second's
    ASSERT_EQ(OpenToasts().size(), 1u);
    EXPECT_EQ(OpenToasts().front(), second);
    // A new toast takes the freed top slot rather than going further down.
    UIToastPopup* third = ShowToast("绑定成功");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Slot(), 0);
    // Long enough for both: the second has about 900 ms left and the third its whole two seconds.
    loop.RunFor(2100);
    EXPECT_TRUE(OpenToasts().empty());
}

TEST_F(CommonPopupsTest, AToastNeitherCoversNorPausesThePopupUnderIt) {
    Engine::Ref<UIRemindPopup> remind = Await(UIRemindPopup::Show("请先绑定微信"));
    ASSERT_TRUE(remind);
    ShowToast("已复制");
    EXPECT_TRUE(remind->GetGameObject().ActiveSelf());
    // The reminder alone is on the stack; the toast shares the popup canvas without being counted
    // there.
    EXPECT_EQ(Manager().PopupStack().size(), 1u);
    // Presses still reach the reminder's button through the toast's place on the screen.
    bool confirmed = false;
    remind->OnConfirmAction = [&confirmed] { confirmed = true; };
    events.Click(CentreOf(remind->ConfirmBtn->GetGameObject()));
    EXPECT_TRUE(confirmed);
}

TEST_F(CommonPopupsTest, AToastClosedBeforeItsTimeIsLeftAlone) {
    UIToastPopup* toast = ShowToast("反馈提交成功");
    ASSERT_NE(toast, nullptr);
    toast->Close();
    // Runs past the moment the toast would have closed itself, so that its timer, if still due,
    // meets a toast that is already closed.
    loop.RunFor(2500);
    EXPECT_TRUE(OpenToasts().empty());
}

TEST_F(CommonPopupsTest, TheReminderOpensWithItsMessageAndConfirmRunsTheActionThenCloses) {
    struct Case {
        bool withAction;
    };
    // Without an action the button must still close the popup, so the empty callback is a valid
    // state.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.withAction ? "with an action" : "without an action");
        Engine::Ref<UIRemindPopup> remind = Await(UIRemindPopup::Show("邀请者需先绑定微信"));
        ASSERT_TRUE(remind);
        EXPECT_EQ(remind->MessageLbl->GetText(), "邀请者需先绑定微信");
        EXPECT_EQ(Manager().FindUI("UIRemindPopup"), remind.As<KorvoFramework::UI::UIBasePage>());
        int actions = 0;
        if (c.withAction)
            remind->OnConfirmAction = [&actions] { ++actions; };
        events.Click(CentreOf(remind->ConfirmBtn->GetGameObject()));
        EXPECT_EQ(actions, c.withAction ? 1 : 0);
        EXPECT_FALSE(remind) << "closed at once";
        EXPECT_FALSE(Manager().FindUI("UIRemindPopup"));
    }
}

TEST_F(CommonPopupsTest, TheNetworkNoticeClosesOnceWithItsClipWhenPressedTwiceQuickly) {
    Engine::Ref<UINetworkPopup> notice = Await(UINetworkPopup::Show());
    ASSERT_TRUE(notice);
    // Waits out the opening clip so that the press meets a notice at rest.
    loop.RunFor(500); // its opening clip is over
    // The position is kept because the second press must hit the same spot without touching the
    // notice again.
    Engine::Vector2 button = CentreOf(notice->ConfirmBtn->GetGameObject());
    int destroyed = 0;
    // Counts destructions, since a reference that has turned false cannot show whether closing ran
    // twice.
    notice->onDestroyEvent.AddListener([&destroyed](KorvoFramework::UI::UIBase*) { ++destroyed; });
    events.Click(button);
    EXPECT_TRUE(notice) << "the closing clip plays first";
    loop.RunFor(100);
    // A second press within the throttle would start the clip over and keep the notice longer.
    events.Click(button);
    // Now 250 ms have passed since the first press but only 150 ms since the second, so a clip
    // started over would still be playing.
    loop.RunFor(150);
    EXPECT_FALSE(notice) << "closed when the first press's clip ended";
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace Tesselle::UI::Common
