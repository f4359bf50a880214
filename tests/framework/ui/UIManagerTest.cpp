/*
 * Checks the manager's bookkeeping as pages open and close. An open loads a template, puts the
 * instance on its layer's canvas, lists it under its page name and runs OnCreate. A close runs
 * OnClose and then either destroys the page or parks it in the cache. Popups also go on a stack
 * where the top one pauses the one below. The tests compare this state with the fixture's `calls`
 * list, which records the callbacks in order and is cleared where earlier opens would get in the
 * way.
 */
#include "framework/ui/UIManager.h"

#include "engine/scene/Instantiate.h"
#include "framework/ui/UIBasePage.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/framework/support/PageFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace KorvoFramework::UI {
namespace {

using Testing::UITestPage;
using Strings = std::vector<std::string>;

class UIManagerTest : public Testing::PageFixture {
protected:
    // Returns the canvas's object and not the component, to match what CanvasOf gives for a page.
    Engine::GameObject* LayerCanvas(E_UILayer layer) { return &Manager().GetCanvas(layer)->GetGameObject(); }
};

TEST_F(UIManagerTest, PageNamesAreTheLastStepOfTheAddress) {
    // The name is whatever follows the last slash: the whole address if it has none, and an empty
    // string if it ends with one.
    const std::pair<const char*, const char*> cases[] = {
        {"Game/UIGameFailPopup", "UIGameFailPopup"},
        {"Me/Sub/UISettingPage", "UISettingPage"},
        {"UIToastPopup", "UIToastPopup"},
        {"Common/", ""},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(UIManager::GetUIName(address), name) << address;
}

TEST_F(UIManagerTest, OpeningGivesTheInstanceThePageNameAndTheArguments) {
    Engine::Ref<UITestPage> page = Open("UISamplePage", BoxAll(7, "seven"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetGameObject().Name(), "UISamplePage");
    // The arguments reach OnCreate boxed and in the order given, so each is unboxed by position
    // and with its exact type.
    EXPECT_EQ(Unbox<int>(page->lastObjects, 0), 7);
    EXPECT_EQ(Unbox<std::string>(page->lastObjects, 1), "seven");
    EXPECT_FALSE(page->IsClosed());
    EXPECT_EQ(Manager().FindUI("UISamplePage"), page);
    EXPECT_EQ(CanvasOf(*page), LayerCanvas(E_UILayer::Default));
    EXPECT_EQ(calls, Strings{"UISamplePage OnCreate"});
}

TEST_F(UIManagerTest, ReopeningASingletonPageReplacesTheOpenOne) {
    Engine::Ref<UITestPage> first = Open("UISamplePage");
    Engine::Ref<UITestPage> second = Open("UISamplePage");
    EXPECT_FALSE(first) << "closed and destroyed";
    ASSERT_TRUE(second);
    EXPECT_EQ(Manager().FindUI("UISamplePage"), second);
    // The open page is closed before the new one's OnCreate, so the two are never active together.
    EXPECT_EQ(calls, (Strings{"UISamplePage OnCreate", "UISamplePage OnClose", "UISamplePage OnCreate"}));
}

TEST_F(UIManagerTest, OfTwoOverlappingOpensOfASingletonPageTheLaterCompletionWins) {
    auto first = Manager().OpenUIAsync<UITestPage>("Tests/UI/UISamplePage", nullptr, BoxAll(1));
    // Both opens start before a frame runs, so the first page is not listed yet when the second
    // begins. The singleton rule therefore has to be applied when an open completes, and the
    // arguments 1 and 2 show which page is left.
    auto second = Manager().OpenUIAsync<UITestPage>("Tests/UI/UISamplePage", nullptr, BoxAll(2));
    ASSERT_TRUE(loop.RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10));
    Engine::Ref<UITestPage> earlier = first.GetResult();
    Engine::Ref<UITestPage> later = second.GetResult();
    EXPECT_FALSE(earlier) << "closed by the later completion";
    ASSERT_TRUE(later);
    EXPECT_EQ(Unbox<int>(later->lastObjects, 0), 2);
    EXPECT_EQ(Manager().FindUI("UISamplePage"), later);
}

TEST_F(UIManagerTest, PagesThatAreNoSingletonStayOpenSideBySide) {
    Engine::Ref<UITestPage> first = Open("UISampleWindow");
    Engine::Ref<UITestPage> second = Open("UISampleWindow");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Manager().FindUI("UISampleWindow"), first) << "the earliest opened";
    // Works by name and closes both windows, where FindUI would return just the first.
    Manager().ClosePages("UISampleWindow");
    EXPECT_EQ(calls, (Strings{"UISampleWindow OnCreate", "UISampleWindow OnCreate", "UISampleWindow OnClose",
                              "UISampleWindow OnClose"}));
    EXPECT_FALSE(Manager().FindUI("UISampleWindow"));
    EXPECT_FALSE(first);
}

TEST_F(UIManagerTest, EachPageLandsOnItsLayerAndEveryPopupOnThePopupLayer) {
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    Engine::Ref<UITestPage> window = Open("UISampleWindow");
    Engine::Ref<UITestPage> popup = Open("UISamplePopup"); // its own layer field says Top
    EXPECT_EQ(CanvasOf(*page), LayerCanvas(E_UILayer::Default));
    EXPECT_EQ(CanvasOf(*window), LayerCanvas(E_UILayer::Window));
    // Being a popup overrides the layer stored in the template, and UILayer reports the layer
    // actually used.
    EXPECT_EQ(popup->UILayer(), E_UILayer::Popup);
    EXPECT_EQ(CanvasOf(*popup), LayerCanvas(E_UILayer::Popup));
}

TEST_F(UIManagerTest, AStackedPopupPausesTheOneBelowAndResumesItWhenItCloses) {
    Engine::Ref<UITestPage> a = Open("UISamplePopup");
    Engine::Ref<UITestPage> b = Open("UISampleCachedPopup");
    // Pausing also switches the object off, so the lower popup is not drawn beneath the new one.
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    // The stack runs from bottom to top, with the newest popup last.
    EXPECT_EQ(Manager().PopupStack(), (std::vector<Engine::Ref<UIBasePage>>{a, b}));

    b->Close();
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(Manager().PopupStack(), (std::vector<Engine::Ref<UIBasePage>>{a}));
    // The popup below is paused before the new one's OnCreate, and resumed before the top one's OnClose.
    EXPECT_EQ(calls,
              (Strings{"UISamplePopup OnCreate", "UISamplePopup OnPause", "UISampleCachedPopup OnCreate",
                       "UISamplePopup OnResume", "UISampleCachedPopup OnClose"}));
}

TEST_F(UIManagerTest, ClosingAPopupUnderTheTopOneLeavesTheTopOneAlone) {
    Engine::Ref<UITestPage> a = Open("UISamplePopup");
    Engine::Ref<UITestPage> b = Open("UISampleCachedPopup");
    calls.clear();
    a->Close();
    // The closed popup was paused at the time. It is not resumed first, and the top one gets no
    // OnResume because it was never paused.
    EXPECT_EQ(calls, Strings{"UISamplePopup OnClose"});
    EXPECT_EQ(Manager().PopupStack(), (std::vector<Engine::Ref<UIBasePage>>{b}));
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    b->Close();
    EXPECT_TRUE(Manager().PopupStack().empty());
    EXPECT_EQ(calls, (Strings{"UISamplePopup OnClose", "UISampleCachedPopup OnClose"}))
        << "nothing to resume";
}

// A cached popup whose OnCreate forgets the base call.
class ForgetfulPage : public UIBasePage {
public:
    // Leaves out UIBasePage::OnCreate on purpose, so the closed flag is not reset when the page is
    // reused.
    void OnCreate(const Objects&) override {}
    static void DeclareFields(Engine::FieldList<ForgetfulPage>& fields) { UIBasePage::DeclareFields(fields); }
};

TEST_F(UIManagerTest, AnOnCreateThatSkipsTheBaseStepIsAnErrorNamingThePage) {
    // The registry maps the type name in a template to a class, so the type has to be known before
    // the template is opened.
    loop.Service<Engine::ComponentRegistry>().Register<ForgetfulPage>("ForgetfulPage");
    Testing::LogCapture errors(Engine::LogLevel::Error);
    Open("UISamplePage");
    EXPECT_THAT(errors.Messages(), ::testing::IsEmpty()) << "UITestPage runs the base step";

    auto open = [&] {
        return Await(Manager().OpenUIAsync<ForgetfulPage>("Tests/UI/UIForgetfulPopup", nullptr, {}));
    };
    Engine::Ref<ForgetfulPage> first = open();
    ASSERT_TRUE(first);
    // This Close still works, because a new page starts out open. It parks the page and sets the
    // flag that the next OnCreate should have cleared.
    first->Close();
    Engine::Ref<ForgetfulPage> again = open();
    ASSERT_EQ(again, first) << "reused from the cache";
    EXPECT_TRUE(again->IsClosed()) << "the trap the error points at: it will ignore Close";
    // One error for each of the two opens, so the mistake is reported on the first open, before
    // reuse makes it harmful.
    EXPECT_THAT(errors.Messages(), ::testing::ElementsAre(::testing::HasSubstr("Page UIForgetfulPopup "),
                                                          ::testing::HasSubstr("Page UIForgetfulPopup ")));
}

TEST_F(UIManagerTest, ACachedPageComesBackAsTheSameObjectWithOnCreateAgain) {
    Engine::Ref<UITestPage> first = Open("UISampleCachedPopup", BoxAll(1));
    first->Close();
    ASSERT_TRUE(first) << "parked, not destroyed";
    EXPECT_EQ(CanvasOf(*first), LayerCanvas(E_UILayer::Hidden));
    // The page's own active flag is not what matters here: the inactive Hidden canvas above it is
    // enough to switch it off.
    EXPECT_FALSE(first->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Manager().FindUI("UISampleCachedPopup"));
    EXPECT_EQ(Manager().CachedCount("UISampleCachedPopup"), 1u);

    Engine::Ref<UITestPage> again = Open("UISampleCachedPopup", BoxAll(2));
    EXPECT_EQ(again, first);
    // The count goes on from the first opening, which shows that this is the same component and
    // that OnCreate runs on each reuse with the new arguments.
    EXPECT_EQ(again->creates, 2);
    EXPECT_EQ(Unbox<int>(again->lastObjects, 0), 2);
    EXPECT_FALSE(again->IsClosed());
    EXPECT_EQ(CanvasOf(*again), LayerCanvas(E_UILayer::Popup));
    EXPECT_TRUE(again->GetGameObject().ActiveInHierarchy());
    // Reuse takes the page out of the cache, so a third open at this point could not be given the
    // same object.
    EXPECT_EQ(Manager().CachedCount("UISampleCachedPopup"), 0u);
    EXPECT_EQ(Manager().PopupStack(), (std::vector<Engine::Ref<UIBasePage>>{again}));

    // Without the flag a closed page is gone: the next open makes a new one.
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    page->Close();
    EXPECT_FALSE(page);
    EXPECT_TRUE(Open("UISamplePage"));
}

TEST_F(UIManagerTest, APageOpenedWithAParentIsNeitherListedNorStacked) {
    Engine::Ref<UITestPage> host = Open("UISamplePage");
    // Passing a parent makes the page the caller's concern: it stays under that transform and not
    // on the popup layer, and the manager neither finds nor stacks it.
    Engine::Ref<UITestPage> embedded = Open("UISamplePopup", {}, &host->Transform());
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->GetGameObject().Parent(), &host->GetGameObject());
    EXPECT_FALSE(Manager().FindUI("UISamplePopup"));
    EXPECT_TRUE(Manager().PopupStack().empty());
    EXPECT_EQ(embedded->creates, 1);
    // Nor does it close the listed pages of its name.
    Engine::Ref<UITestPage> listed = Open("UISamplePopup");
    Engine::Ref<UITestPage> second = Open("UISamplePopup", {}, &host->Transform());
    // Here the embedded page is the newcomer. The singleton rule looks at listed pages alone, so
    // neither the listed popup nor the first embedded one is closed.
    EXPECT_TRUE(listed);
    EXPECT_TRUE(embedded);
    EXPECT_EQ(Manager().FindUI("UISamplePopup"), listed);
    EXPECT_TRUE(second);
}

TEST_F(UIManagerTest, ATemplateWithoutAPageGivesNullAndRegistersNothing) {
    Engine::Ref<UIBasePage> page = Await(Manager().OpenUIAsync<UIBasePage>("Tests/UI/NoPage", nullptr, {}));
    EXPECT_FALSE(page);
    EXPECT_FALSE(Manager().FindUI("NoPage"));
    // The instance made from the template is removed as well, so a failed open leaves no stray
    // object behind, not even an inactive one.
    EXPECT_EQ(world.Find("NoPage", Engine::IncludeInactive::Yes), nullptr);
}

TEST_F(UIManagerTest, APageOfAnotherTypeGivesNullButStaysOpen) {
    // A page type that the template does not contain, so the cast of the opened page fails.
    class OtherPage : public UIBasePage {};
    Engine::Ref<OtherPage> page =
        Await(Manager().OpenUIAsync<OtherPage>("Tests/UI/UISamplePage", nullptr, {}));
    EXPECT_FALSE(page);
    // The page was opened and listed before its type was compared, so a null result does not mean
    // that nothing is on screen.
    EXPECT_TRUE(Manager().FindUI("UISamplePage"));
}

TEST_F(UIManagerTest, AMissingTemplateFailsTheOpenAndIsOnlyLoggedWhenForgotten) {
    Testing::LogCapture warnings(Engine::LogLevel::Warning);
    Testing::LogCapture failures(Engine::LogLevel::Exception);
    Engine::Task<void> open = Manager().OpenUIAsync("Tests/UI/Missing", {});
    // Runs the load to its end first. The failure stays in the task until GetResult throws it.
    loop.RunUntil([&] { return open.IsCompleted(); }, 10);
    EXPECT_THROW(open.GetResult(), std::runtime_error);

    Manager().OpenUIAsyncForget("Tests/UI/Missing", {});
    loop.RunFrames(3);
    // Exactly one entry: the forgotten open has no task to report through, so it logs its failure,
    // while the open above handed its own to the caller and logged nothing at this level.
    ASSERT_EQ(failures.Messages().size(), 1u);
    EXPECT_NE(failures.Messages()[0].find("Tests/UI/Missing"), std::string::npos);
}

TEST_F(UIManagerTest, TheStaticShortcutsOpenThroughTheManager) {
    Await(UIBase::OpenUIAsync("Tests/UI/UISamplePage", BoxAll(3)));
    Engine::Ref<UIBasePage> page = Manager().FindUI("UISamplePage");
    ASSERT_TRUE(page);
    // Not awaited here. Its load finishes during the frames that the next Await runs, which is why
    // the window can be found at the end.
    UIBase::OpenUIAsyncForget("Tests/UI/UISampleWindow", {});
    Engine::Ref<UITestPage> typed = Await(UIBase::OpenUIAsync<UITestPage>("Tests/UI/UISamplePopup", {}));
    EXPECT_TRUE(typed);
    EXPECT_TRUE(Manager().FindUI("UISampleWindow"));
}

TEST_F(UIManagerTest, CloseAllPagesClosesEveryOpenPageStackedPopupsIncluded) {
    Open("UISamplePage");
    Open("UISampleWindow");
    Open("UISamplePopup");
    Open("UISampleCachedPopup");
    calls.clear();
    Manager().CloseAllPages();
    for (const char* name : {"UISamplePage", "UISampleWindow", "UISamplePopup", "UISampleCachedPopup"})
        EXPECT_FALSE(Manager().FindUI(name)) << name;
    EXPECT_TRUE(Manager().PopupStack().empty());
    // The cached popup lies on top, so closing it resumes UISamplePopup before that is closed too:
    // 4 OnClose + 1 OnResume = 5.
    EXPECT_EQ(calls.size(), 5u) << "four closes and the popup below the top resumed once";
    EXPECT_EQ(Manager().CachedCount("UISampleCachedPopup"), 1u);
}

TEST_F(UIManagerTest, APageDestroyedWithoutClosingIsForgotten) {
    Engine::Ref<UITestPage> a = Open("UISamplePopup");
    Engine::Ref<UITestPage> b = Open("UISampleCachedPopup");
    // Goes around Close, so the page is not parked, and the manager must drop it from its list by
    // itself.
    Engine::Destroy(b->GetGameObject());
    EXPECT_FALSE(Manager().FindUI("UISampleCachedPopup"));
    Engine::Ref<UITestPage> c = Open("UISampleCachedPopup");
    EXPECT_FALSE(a->GetGameObject().ActiveSelf()) << "the new top covers the popup below";
    // The dead popup must not be left between `a` and `c` on the stack, or closing `c` would not
    // reach `a` to resume it.
    c->Close();
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

TEST_F(UIManagerTest, PreloadingLoadsTemplatesInOrderAndMakesNothing) {
    Await(Manager().PreloadUI({"Tests/UI/UISamplePage", "Tests/UI/UISamplePopup"}), 20);
    EXPECT_FALSE(Manager().FindUI("UISamplePage"));
    // Inactive objects are included, so an instance that was created and hidden would be noticed
    // as well.
    EXPECT_EQ(world.Find("UISamplePage", Engine::IncludeInactive::Yes), nullptr);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace KorvoFramework::UI
