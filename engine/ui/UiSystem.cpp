#include "engine/ui/UiSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/Animated.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/SortingLayers.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

UiSystem::UiSystem(MainLoop& loop) : m_Loop(loop), m_World(loop.Service<World>()) {
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::LateUpdate, [this] { Refresh(); }));
    m_Handlers.push_back(loop.AddPhaseHandler(FramePhase::Animations, [this] {
        const float deltaTime = static_cast<float>(m_Loop.Clock().DeltaTime());
        m_Animated.ForEach([&](Animated& animated) { animated.Step(deltaTime); });
    }));
}

UiSystem::~UiSystem() {
    for (MainLoop::HandlerId id : m_Handlers)
        m_Loop.RemovePhaseHandler(id);
}

void UiSystem::Refresh() {
    m_Canvases.ForEach([](Canvas& canvas) { canvas.Refresh(); });
    if (m_World.ChangeVersion() == m_LaidOut)
        return;
    // What layout moves counts as a change, so the next frame checks once more and settles.
    m_LaidOut = m_World.ChangeVersion();
    m_Canvases.ForEach([](Canvas& canvas) {
        if (canvas.IsRootCanvas())
            LayOutTree(canvas.GetGameObject());
    });
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : m_Canvases.Snapshot())
        if (canvas->IsSortingRoot())
            canvases.push_back(canvas);
    // Hierarchy order of every object, to break ties between equal layers and orders.
    std::unordered_map<const GameObject*, std::size_t> order;
    std::size_t next = 0;
    m_World.ForEachObject(
        [&](GameObject& object) {
            order[&object] = next++;
            return true;
        },
        IncludeInactive::No);
    SortingLayers& layers = m_Loop.Service<SortingLayers>();
    struct Key {
        int layer;
        int order;
        std::size_t hierarchy;
    };
    std::unordered_map<const Canvas*, Key> keys;
    for (Canvas* canvas : canvases)
        keys[canvas] = {layers.IndexOf(canvas->SortingLayerName()), canvas->SortingOrder(),
                        order[&canvas->GetGameObject()]};
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.layer != y.layer)
            return x.layer < y.layer;
        if (x.order != y.order)
            return x.order < y.order;
        return x.hierarchy < y.hierarchy;
    });
    return canvases;
}

} // namespace Engine
