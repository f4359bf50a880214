#pragma once

namespace Engine {

// Virtual time is frames / 60, so "one period later" can land a rounding error short of the
// exact sum; the real-time timers treat instants this close as equal, which keeps 60 frames
// exactly one second.
inline constexpr double RealTimeTolerance = 1e-9;

} // namespace Engine
