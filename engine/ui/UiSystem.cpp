/*
 * Drives canvas placement, layout and animation from two main loop phases. Refresh updates the
 * registered canvases, then lays out the root trees when the world's layout version differs from
 * the one last handled. SortedCanvases works out the drawing order on request and stores nothing.
 */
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
    // The handlers capture this, so they must be removed before the object is gone.
    for (MainLoop::HandlerId id : m_Handlers)
        m_Loop.RemovePhaseHandler(id);
}

void UiSystem::Refresh() {
    // Runs before the version check, so a layout change made by a canvas here is handled in the
    // same call.
    m_Canvases.ForEach([](Canvas& canvas) { canvas.Refresh(); });
    if (m_World.LayoutVersion() == m_LaidOut)
        return;
    // What layout moves counts as a change, so the next frame checks once more and settles.
    m_LaidOut = m_World.LayoutVersion();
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
    if (canvases.size() < 2)
        return canvases;
    SortingLayers& layers = m_Loop.Service<SortingLayers>();
    std::unordered_map<const Canvas*, int> layerOf;
    for (Canvas* canvas : canvases)
        layerOf[canvas] = layers.IndexOf(canvas->SortingLayerName());
    // Layer index decides first, then sorting order, then hierarchy position: order 5 in layer 0
    // comes before order -3 in layer 1.
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (layerOf[a] != layerOf[b])
            return layerOf[a] < layerOf[b];
        if (a->SortingOrder() != b->SortingOrder())
            return a->SortingOrder() < b->SortingOrder();
        return m_World.ComesBefore(a->GetGameObject(), b->GetGameObject());
    });
    return canvases;
}

} // namespace Engine
