#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/event/EventManager.h"
#include "framework/ui/CircleImage.h"
#include "framework/ui/FrameworkUIComponents.h"
#include "framework/ui/UIBasePage.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/support/AssetFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace KorvoFramework;

// One publication to `range(0)` handlers that each read an argument.
void BM_PublishEvent(benchmark::State& state) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        Event::EventManager::AddEvent("score", Event::EventHandler([&sum](const Event::EventArgs& e) {
                                          sum += e.Argument<int>(0).value_or(0);
                                      }));
    for (auto _ : state)
        Event::EventManager::PublishEvent("score", 10);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PublishEvent)->Arg(1)->Arg(10)->Arg(100);

// A page manager over an asset folder with one cached popup and one plain page.
struct Pages {
    Pages() {
        Engine::RegisterSceneComponents(loop.Service<Engine::ComponentRegistry>());
        Engine::RegisterUiComponents(loop.Service<Engine::ComponentRegistry>());
        UI::RegisterFrameworkUIComponents(loop.Service<Engine::ComponentRegistry>());
        folder.Write("AddressAssets/Bench/Popup.prefab",
                     R"({"name": "Popup", "components": [{"type": "Image"},
                        {"type": "UIBasePage", "m_IsPopup": true, "m_Cached": true}]})");
        folder.Write("AddressAssets/Bench/Page.prefab", R"({"name": "Page", "components": [{"type": "Image"},
                        {"type": "UIBasePage"}], "children": [{"name": "Title", "components": [{"type": "Text"}]}]})");
        Open("Bench/Popup")->Close(); // loaded and parked once
    }
    Engine::Ref<UI::UIBasePage> Open(const std::string& address) {
        auto opening = UI::UIManager::Instance()->OpenUIAsync<UI::UIBasePage>(address, nullptr, {});
        while (!opening.IsCompleted())
            loop.RunFrame();
        return opening.GetResult();
    }
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Testing::AssetFolder folder{loop};
};

// Reopening a cached popup and closing it again: no load, no copy.
void BM_ReopenCachedPopup(benchmark::State& state) {
    Pages pages;
    for (auto _ : state)
        pages.Open("Bench/Popup")->Close();
}
BENCHMARK(BM_ReopenCachedPopup);

// Opening a page from its (loaded) template and closing it: a frame for the load, a copy, a destroy.
void BM_OpenPageFromTemplate(benchmark::State& state) {
    Pages pages;
    for (auto _ : state)
        pages.Open("Bench/Page")->Close();
}
BENCHMARK(BM_OpenPageFromTemplate);

// The round image's hit test, which rebuilds the outline of `range(0)` segments.
void BM_CircleImageHitTest(benchmark::State& state) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::GameObject* object = Engine::GameObject::Create("Avatar");
    object->Transform().SetSizeDelta({120, 120});
    auto* circle = object->AddComponent<UI::CircleImage>();
    circle->segements = static_cast<int>(state.range(0));
    bool hit = false;
    for (auto _ : state)
        hit ^= circle->HitTest(object->Transform().TransformPoint({30, 30}));
    benchmark::DoNotOptimize(hit);
}
BENCHMARK(BM_CircleImageHitTest)->Arg(20)->Arg(100);

} // namespace
