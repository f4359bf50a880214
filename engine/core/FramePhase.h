#pragma once

namespace Engine {

// The fixed order of work inside one frame. Everything the game decides runs on the main
// thread in this order, so a value set by an update is seen by the coroutines that resume
// after it, and the renderer draws what the late updates left.
enum class FramePhase {
    Input,      // pointer and keyboard events, work posted from other threads
    Update,     // component updates
    Coroutines, // due delays, frame waits and polled conditions
    Tweens,
    Animations,
    LateUpdate,
    Render,
};

inline constexpr int FramePhaseCount = 7;

} // namespace Engine
