#pragma once

#include "engine/core/MainLoop.h"
#include "engine/ui/LiveList.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Animated;
class Canvas;
class World;

// The per-loop UI service. In FramePhase::LateUpdate (after the components' own late
// updates) it places the root canvases over the screen and runs the layout groups and
// content size fitters, when anything changed since it last did; in FramePhase::Animations
// it steps the animations, animators and particle systems that are enabled.
class UiSystem {
public:
    explicit UiSystem(MainLoop& loop);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The canvases that sort on their own, in drawing order: bottom first. Pointer events try
    // them the other way round.
    std::vector<Canvas*> SortedCanvases();
    // Places canvases and lays out now (pointer events do this first, so that they hit what
    // the screen would show).
    void Refresh();

    void Register(Canvas& canvas) { m_Canvases.Add(&canvas); }
    void Unregister(Canvas& canvas) { m_Canvases.Remove(&canvas); }
    void Register(Animated& animated) { m_Animated.Add(&animated); }
    void Unregister(Animated& animated) { m_Animated.Remove(&animated); }

private:
    MainLoop& m_Loop;
    World& m_World;
    LiveList<Canvas> m_Canvases;
    LiveList<Animated> m_Animated;
    std::uint64_t m_LaidOut = 0;
    std::vector<MainLoop::HandlerId> m_Handlers;
};

} // namespace Engine
