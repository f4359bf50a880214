#pragma once

namespace Engine {

// Where a tween is in its life. A tween starts Playing (its delay counts as playing);
// Completed is reached only by a tween kept alive after its end (auto-kill off), or by a
// tween inside a sequence until the sequence's next loop; Killed is final.
enum class TweenState {
    Playing,
    Paused,
    Completed,
    Killed,
};

} // namespace Engine
