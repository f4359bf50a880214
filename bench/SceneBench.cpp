/*
 * Times a frame of a filled canvas with one change, the same canvas at rest, and the copying of a
 * prefab. Both canvas benchmarks build their own BoardCanvas, whose constructor has already run a
 * frame, so setup stays outside the timed loop. The prefab benchmark turns JSON into a prefab
 * once, checks its object count, then times only making and removing copies.
 */
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// A board-like canvas: ten rows of ten 64 × 64 images laid out by layout groups, with a
// button under each image, under a camera.
struct BoardCanvas {
    // The members below are initialised before this body runs, so the loop and its registry
    // already exist here. The button listeners capture this, so the struct must stay where it was
    // built.
    BoardCanvas() {
        RegisterSceneComponents(loop.Service<ComponentRegistry>());
        RegisterUiComponents(loop.Service<ComponentRegistry>());
        GameObject* root = GameObject::Create("Canvas");
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->SetWorldCamera(GameObject::Create("Main Camera")->AddComponent<Camera>());
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        GameObject* board = GameObject::Create("Board", root);
        // Ten rows of 64 with nine gaps of 4 take 676, which fits in 700; the cells of a row add
        // up the same way.
        board->Transform().SetSizeDelta({700, 700});
        board->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
        for (int row = 0; row < 10; ++row) {
            GameObject* line = GameObject::Create("Row", board);
            line->Transform().SetSizeDelta({700, 64});
            line->AddComponent<HorizontalLayoutGroup>()->SetSpacing(4);
            for (int column = 0; column < 10; ++column) {
                GameObject* cell = GameObject::Create("Cell", line);
                cell->Transform().SetSizeDelta({64, 64});
                images.push_back(cell->AddComponent<Image>());
                cell->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
            }
        }
        // Does the first layout here, so that the idle benchmark starts from a settled canvas.
        loop.RunFrame();
    }

    MainLoop loop{ClockKind::Virtual};
    EventSystem& events = loop.Service<EventSystem>();
    std::vector<Image*> images;
    int clicks = 0;
};

// One frame in which a block changes size (so the layout runs) and colour, plus a tap on the board.
void CanvasFrameWith100Images(benchmark::State& state) {
    BoardCanvas scene;
    int frame = 0;
    for (auto _ : state) {
        // Takes the images in turn and starts over after image 99. On the first round an image
        // made at 64 goes to 60 and black; on the next, 60 is below 64, so it returns to 64 and
        // white. The size thus differs on each visit, which is what makes the layout run.
        Image* image = scene.images[static_cast<std::size_t>(frame++ % 100)];
        const bool grow = image->Transform().sizeDelta().x < 64;
        image->Transform().SetSizeDelta(grow ? Vector2(64, 64) : Vector2(60, 60));
        image->SetColor(grow ? Color::White() : Color::Black());
        scene.events.Click({360, 640});
        scene.loop.RunFrame();
    }
    // The run's total, not a rate; zero would mean that the taps reached no button.
    state.counters["clicks"] = scene.clicks;
}
BENCHMARK(CanvasFrameWith100Images)->Unit(benchmark::kMicrosecond);

// One frame in which nothing changes: updates only, the layout is skipped.
void IdleCanvasFrameWith100Images(benchmark::State& state) {
    BoardCanvas scene;
    for (auto _ : state)
        scene.loop.RunFrame();
}
BENCHMARK(IdleCanvasFrameWith100Images)->Unit(benchmark::kMicrosecond);

// A prefab of 50 objects: a popup panel and ten rows, each with an icon, a label, a button
// (tinting the row's icon, wired by path) and a badge — less the last row's badge.
JsonValue FiftyObjectPrefab() {
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < 10; ++i) {
        // Serves as the row's name and as the first step of the button's targetGraphic path, so
        // the two must stay equal.
        const std::string row = "Row" + std::to_string(i);
        rows.push_back(
            {{"name", row},
             {"rect", {{"anchoredPosition", {0, 40 * i}}, {"sizeDelta", {500, 36}}}},
             {"components", {{{"type", "Image"}, {"color", "#FFF4D6"}}}},
             {"children",
              {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
               {{"name", "Label"}, {"components", {{{"type", "Text"}, {"text", "<b>+5</b> coins"}}}}},
               {{"name", "Button"},
                {"components",
                 {{{"type", "Image"}}, {{"type", "Button"}, {"targetGraphic", row + "/Icon"}}}}},
               {{"name", "Badge"}, {"active", false}, {"components", {{{"type", "Image"}}}}}}}});
    }
    // Index 3 is the badge. One panel and ten rows of five objects make 51, so dropping it leaves
    // 50.
    rows.back()["children"].erase(3);
    return {{"name", "Popup"}, {"components", {{{"type", "Image"}}}}, {"children", rows}};
}

void InstantiateFiftyObjectPrefab(benchmark::State& state) {
    MainLoop loop(ClockKind::Virtual);
    RegisterSceneComponents(loop.Service<ComponentRegistry>());
    RegisterUiComponents(loop.Service<ComponentRegistry>());
    World& world = loop.Service<World>();
    auto prefab =
        BuildPrefab(world, "Popup.prefab", FiftyObjectPrefab(), "Popup.prefab", false,
                    [](std::type_index, const std::string&) { return std::shared_ptr<const void>(); });
    std::size_t objects = 0;
    std::vector<const GameObject*> stack{&prefab->Root()};
    for (; !stack.empty(); ++objects) {
        const GameObject* next = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < next->ChildCount(); ++i)
            stack.push_back(next->Child(i));
    }
    // The item count at the end relies on exactly 50. After SkipWithError the timed loop runs no
    // iterations.
    if (objects != 50)
        state.SkipWithError("the prefab does not hold 50 objects");
    GameObject* parent = GameObject::Create("Canvas");
    for (auto _ : state) {
        // Removing the copy in the same iteration keeps copies from piling up under the parent;
        // that cost is part of the measured time.
        GameObject* copy = prefab->Instantiate(parent);
        world.Destroy(*copy);
        world.CollectDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(InstantiateFiftyObjectPrefab)->Unit(benchmark::kMicrosecond);

} // namespace
