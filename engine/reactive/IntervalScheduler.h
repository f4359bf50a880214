#pragma once

#include "engine/core/MainLoop.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

#include <functional>

namespace Engine {

// Per-loop service behind Interval(): timers that tick on the main thread, in the coroutine
// phase of the frame, on real time. The game's time scale does not touch them, so a paused
// game still counts its energy down.
class IntervalScheduler {
public:
    explicit IntervalScheduler(MainLoop& loop);
    ~IntervalScheduler();
    IntervalScheduler(const IntervalScheduler&) = delete;
    IntervalScheduler& operator=(const IntervalScheduler&) = delete;

    // Calls `onTick` every `seconds` of real time from now (first after one period), at most
    // once a frame. A loop that falls more than a period behind (the app was suspended) ticks
    // once and starts counting again from that frame, rather than firing a burst of catch-up
    // ticks. Throws std::invalid_argument unless `seconds` is positive and finite.
    Subscription Schedule(double seconds, std::function<void()> onTick);

private:
    MainLoop& m_Loop;
    MainLoop::HandlerId m_Handler;
    // Published once a frame with the real time; every timer is a subscriber.
    Subject<double> m_Frame;
};

} // namespace Engine
