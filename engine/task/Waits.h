#pragma once

#include "engine/task/FrameWait.h"

#include <functional>

namespace Engine {

// Waits for `milliseconds` of game time (or of unscaled time). Must be called on the main
// thread with a main loop running; resumes in the coroutine phase of the frame in which
// the time is reached.
FrameWait Delay(double milliseconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
FrameWait Delay(double milliseconds, CancellationToken token);

// Waits until the next frame's coroutine phase.
FrameWait NextFrame(CancellationToken token = {});
// Waits `frames` frames (0 behaves like 1: a wait always yields).
FrameWait DelayFrame(int frames, CancellationToken token = {});

// Polled once per frame; finishes without waiting when it already holds. A predicate that
// throws fails the waiting task. Beware g++ 12: build a lambda with non-trivial captures
// in a named local, not inside the co_await statement.
FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

} // namespace Engine
