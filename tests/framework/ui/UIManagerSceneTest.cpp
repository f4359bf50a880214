/*
 * Checks how the UI manager and the scenes share canvases and pages. The manager keeps one canvas
 * per layer under a persistent root, takes over pages that a scene brings along, and closes open
 * pages on a scene change unless the settings keep them. The first Manager() call creates it, so
 * whatever it should find then must be placed before that call. It hears of scene loads only once
 * a frame has run, which is why tests that load a scene run one first.
 */
#include "framework/ui/UIManager.h"

#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/SortingLayers.h"
#include "framework/res/AddressResTools.h"
#include "framework/ui/UIBasePage.h"
#include "framework/ui/UIUtility.h"
#include "tests/framework/support/AssetFolder.h"
#include "tests/framework/support/PageFixture.h"

namespace KorvoFramework::UI {
namespace {

using Testing::UITestPage;
using Strings = std::vector<std::string>;

class UIManagerSceneTest : public Testing::PageFixture {
protected:
    // A root canvas of the scene with a page under it, as a scene file places one.
    UITestPage* PlaceScenePage(const std::string& canvasName, const std::string& pageName) {
        Engine::GameObject& canvas = MakeCanvas(canvasName)->GetGameObject();
        Engine::GameObject* page = Engine::GameObject::Create(pageName, &canvas);
        // An offset other than zero, so that a test can tell whether moving the page to another
        // canvas kept its local placement.
        page->Transform().SetAnchoredPosition({10, 20});
        return page->AddComponent<UITestPage>();
    }
    Engine::Task<void> LoadSampleScene() { return Res::AddressResTools::LoadScene("Tests/UI/SampleScene"); }
};

TEST_F(UIManagerSceneTest, TheLayerCanvasesHangUnderAPersistentRootInLayerOrder) {
    // Called for its effect: the layer canvases exist from here on.
    Manager();
    Engine::GameObject* root = world.Find("UIRoot", Engine::IncludeInactive::Yes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), &world.PersistentScene());
    ASSERT_EQ(root->ChildCount(), 5u);
    for (E_UILayer layer : AllUILayers) {
        // The layer's numeric value is its child index under the root, so reordering either one
        // without the other breaks this lookup.
        Engine::GameObject* object = root->Child(static_cast<std::size_t>(layer));
        EXPECT_EQ(object->Name(), UIUtility::GetCanvasName(layer));
        auto* canvas = object->GetComponent<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas, Manager().GetCanvas(layer));
        EXPECT_EQ(canvas->SortingLayerName(), LayerName(layer));
        EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->WorldCamera(), camera);
        auto* scaler = object->GetComponent<Engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->ReferenceResolution(), (Engine::Vector2{720, 1280}));
        EXPECT_EQ(scaler->MatchMode(), Engine::ScreenMatchMode::Expand);
        EXPECT_NE(object->GetComponent<Engine::GraphicRaycaster>(), nullptr);
        // Closed pages that are cached get parked on the Hidden canvas. Keeping it inactive keeps
        // them inactive as well.
        EXPECT_EQ(object->ActiveSelf(), layer != E_UILayer::Hidden);
    }
    // Later layers draw above earlier ones.
    auto& sorting = loop.Service<Engine::SortingLayers>();
    // Starts at 1 because each layer is compared with the one before it. With five layers that
    // makes four pairs, and equal positions would fail too.
    for (int layer = 1; layer < 5; ++layer)
        EXPECT_GT(sorting.IndexOf(LayerName(E_UILayer(layer))),
                  sorting.IndexOf(LayerName(E_UILayer(layer - 1))));
    EXPECT_EQ(UIUtility::GetCanvasName(E_UILayer::Default), "Canvas_Default");
}

TEST_F(UIManagerSceneTest, ACanvasOfTheLayersNameInTheSceneIsAdoptedAndAMissingOneIsRemade) {
    // Placed before the first Manager() call, so the manager meets a canvas that already bears the
    // layer's name and moves it under its root.
    Engine::Canvas* placed = MakeCanvas("Canvas_Top");
    EXPECT_EQ(Manager().GetCanvas(E_UILayer::Top), placed);
    EXPECT_EQ(placed->GetGameObject().Parent()->Name(), "UIRoot");

    Engine::Destroy(Manager().GetCanvas(E_UILayer::Window)->GetGameObject());
    // GetCanvas checks that the canvas is still alive and builds a new one under the same name, so
    // callers should ask again and not hold on to an old pointer.
    Engine::Canvas* remade = Manager().GetCanvas(E_UILayer::Window);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetGameObject().Name(), "Canvas_Window");
}

TEST_F(UIManagerSceneTest, PagesPlacedInTheSceneAreAdoptedWhenTheManagerIsMade) {
    UITestPage* loading = PlaceScenePage("BootCanvas", "UILoading");
    // A page under a canvas that is not a root of its scene stays where it is.
    Engine::GameObject* nested = Engine::GameObject::Create("Nested", &MakeCanvas("Outer")->GetGameObject());
    // This canvas has a parent, so it is no root of the scene and the page below it is left alone.
    nested->AddComponent<Engine::Canvas>();
    UITestPage* inner = Engine::GameObject::Create("Inner", nested)->AddComponent<UITestPage>();

    Manager();
    EXPECT_EQ(CanvasOf(*loading), &Manager().GetCanvas(E_UILayer::Default)->GetGameObject());
    EXPECT_EQ(loading->Transform().anchoredPosition(), (Engine::Vector2{10, 20})) << "local placement kept";
    EXPECT_EQ(Manager().FindUI("UILoading").Get(), loading) << "found under its scene name";
    // An adopted page goes through OnCreate once like an opened one, but nobody passed it
    // arguments, so its list is empty.
    EXPECT_EQ(loading->creates, 1);
    EXPECT_TRUE(loading->lastObjects.empty());
    EXPECT_EQ(inner->GetGameObject().Parent(), nested);
    EXPECT_FALSE(Manager().FindUI("Inner"));
}

TEST_F(UIManagerSceneTest, ALoadedScenesPagesAreAdoptedAtTheEndOfTheFrame) {
    Manager();
    loop.RunFrame(); // the manager listens from its first frame
    // Starts as true, so the false expected later also proves that the listener ran.
    bool adoptedWhenLoaded = true;
    auto listener = world.sceneLoaded.AddListener(
        [&](Engine::Scene&) { adoptedWhenLoaded = bool(Manager().FindUI("UIGamePage")); });
    // The wait goes on past the sceneLoaded event to the end of the frame in which the adoption
    // happens.
    Await(LoadSampleScene());
    // The listener refers to a local of this test and must not outlive it.
    world.sceneLoaded.RemoveListener(listener);
    EXPECT_FALSE(adoptedWhenLoaded);
    Engine::Ref<UIBasePage> game = Manager().FindUI("UIGamePage");
    ASSERT_TRUE(game);
    EXPECT_EQ(CanvasOf(*game), &Manager().GetCanvas(E_UILayer::Default)->GetGameObject());
    EXPECT_EQ(calls, Strings{"UIGamePage OnCreate"});
    Engine::Camera* sceneCamera = world.Find("Main Camera")->GetComponent<Engine::Camera>();
    // The manager's canvases survive the load while the camera they drew with belongs to the old
    // scene, so they are pointed at the new one.
    EXPECT_EQ(Manager().GetCanvas(E_UILayer::Popup)->WorldCamera(), sceneCamera) << "the new scene's camera";
}

TEST_F(UIManagerSceneTest, UnloadingASceneClosesEveryOpenPage) {
    Manager();
    loop.RunFrame();
    Engine::Ref<UITestPage> page = Open("UISamplePage");
    Engine::Ref<UITestPage> popup = Open("UISampleCachedPopup");
    // Drops the OnCreate entries of the two opens, leaving only what the scene change causes.
    calls.clear();
    Await(LoadSampleScene());
    EXPECT_FALSE(page);
    EXPECT_TRUE(popup) << "cached";
    EXPECT_FALSE(Manager().FindUI("UISamplePage"));
    EXPECT_TRUE(Manager().PopupStack().empty());
    // The later opened popup closes before the page, and both are closed before the new scene's
    // page is created.
    EXPECT_EQ(calls, (Strings{"UISampleCachedPopup OnClose", "UISamplePage OnClose", "UIGamePage OnCreate"}));
    EXPECT_TRUE(world.Find("UIRoot")) << "the layer canvases live on";
}

// Settings and templates of the test's own: the built-in overlay, and pages kept on scene loads.
class UIManagerOwnAssetsTest : public Testing::PageFixture {
protected:
    // The files must be on disk before a test first calls Manager(), since the canvas sizes come
    // from these settings.
    UIManagerOwnAssetsTest() {
        folder.Write("Resources/ProjectSettings.asset",
                     R"({"clearUIOnSceneLoad": false, "targetScreenSize": [1080, 1920]})");
        folder.Write("Resources/Common/UIBlock.prefab",
                     R"({"name": "Overlay", "components": [{"type": "UITestPage", "m_UILayer": "Top"}]})");
        folder.Write("AddressAssets/Game/Empty.scene", R"({"roots": [{"name": "Nothing"}]})");
    }
    Testing::AssetFolder folder{loop};
};

TEST_F(UIManagerOwnAssetsTest, BuiltInPagesOpenAtOnce) {
    Engine::Ref<UITestPage> overlay =
        Manager().OpenResourcesUI<UITestPage>("Common/UIBlock", nullptr, BoxAll(true));
    ASSERT_TRUE(overlay);
    // The instance is named after the last step of its address and not after the "Overlay" written
    // in the template.
    EXPECT_EQ(overlay->GetGameObject().Name(), "UIBlock");
    EXPECT_EQ(CanvasOf(*overlay), &Manager().GetCanvas(E_UILayer::Top)->GetGameObject());
    EXPECT_EQ(Unbox<bool>(overlay->lastObjects, 0), true);
    EXPECT_EQ(Manager().FindUI("UIBlock"), overlay);
    // A missing built-in template throws straight from the call, as there is no task to carry the
    // failure.
    EXPECT_THROW(Manager().OpenResourcesUI("Common/Nothing", nullptr, {}), std::runtime_error);
}

TEST_F(UIManagerOwnAssetsTest, TheSettingsScaleTheCanvasesAndMayKeepPagesAcrossSceneLoads) {
    EXPECT_EQ(
        Manager().GetCanvas(E_UILayer::Default)->GetComponent<Engine::CanvasScaler>()->ReferenceResolution(),
        (Engine::Vector2{1080, 1920}));
    // The manager must already be listening for scene loads. Otherwise the page would survive
    // whatever the setting says, and the test would prove nothing.
    loop.RunFrame();
    Engine::Ref<UITestPage> overlay = Manager().OpenResourcesUI<UITestPage>("Common/UIBlock", nullptr, {});
    Await(Res::AddressResTools::LoadScene("Game/Empty"));
    EXPECT_TRUE(overlay);
    EXPECT_EQ(Manager().FindUI("UIBlock"), overlay);
}

} // namespace
} // namespace KorvoFramework::UI
