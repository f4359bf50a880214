/*
 * Each wait fills in a scheduler Condition (a due time, a due frame or a predicate) and hands it
 * with the token to a FrameWait. Due points are absolute, fixed from the main loop's clock when
 * the function is called, not when the wait is awaited.
 */
#include "engine/task/Waits.h"

#include <algorithm>

namespace Engine {

namespace {
using Condition = TaskScheduler::Condition;
}

FrameWait Delay(double milliseconds, TimeKind kind, CancellationToken token) {
    const FrameClock& clock = MainLoop::Get().Clock();
    Condition condition;
    condition.kind = Condition::Kind::Time;
    condition.timeKind = kind;
    double now = kind == TimeKind::Scaled ? clock.Time() : clock.UnscaledTime();
    // Read on the same clock that timeKind names. At 3.0 s, a delay of 250 gives 3.25; a negative
    // one is due at once.
    condition.dueTime = now + std::max(0.0, milliseconds) / 1000.0;
    return FrameWait(std::move(condition), std::move(token));
}

FrameWait Delay(double milliseconds, CancellationToken token) {
    return Delay(milliseconds, TimeKind::Scaled, std::move(token));
}

FrameWait NextFrame(CancellationToken token) {
    return DelayFrame(1, std::move(token));
}

FrameWait DelayFrame(int frames, CancellationToken token) {
    Condition condition;
    condition.kind = Condition::Kind::Frame;
    // At frame 100, 3 gives 103, while 0 or less gives 101.
    condition.dueFrame = MainLoop::Get().Clock().FrameCount() + std::max(1, frames);
    return FrameWait(std::move(condition), std::move(token));
}

FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    Condition condition;
    condition.kind = Condition::Kind::Predicate;
    condition.ready = std::move(predicate);
    return FrameWait(std::move(condition), std::move(token));
}

FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    // Parameters of a plain function, so this capture is safe (not a coroutine).
    return WaitUntil([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
}

} // namespace Engine
