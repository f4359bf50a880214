/*
 * Runs repeating timers off one signal per frame: the phase handler publishes the real time, and
 * every Schedule call adds a subscriber that owns its IntervalTimer. Ending the returned
 * subscription ends the timer.
 */
#include "engine/reactive/IntervalScheduler.h"

#include "engine/reactive/RealTimeTolerance.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// One timer's schedule. Due times are counted from a base (start + n * period) rather than
// accumulated, so a long-running timer does not drift.
struct IntervalTimer {
    double period;
    double base;
    std::int64_t ticksSinceBase = 0;
    std::function<void()> onTick;

    // With base 10, period 2 and one tick counted, the next is due at 14.
    bool Due(double now) const { return now + RealTimeTolerance >= base + (ticksSinceBase + 1) * period; }

    void OnFrame(double now) {
        if (!Due(now))
            return;
        ++ticksSinceBase;
        // Still due means a further period has passed too: base 0, period 1, now 3.5 ticks once
        // and restarts, next due at 4.5.
        if (Due(now)) {
            base = now;
            ticksSinceBase = 0;
        }
        onTick();
    }
};

} // namespace

IntervalScheduler::IntervalScheduler(MainLoop& loop)
    : m_Loop(loop), m_Handler(loop.AddPhaseHandler(FramePhase::Coroutines, [this] {
          m_Frame.Publish(m_Loop.Clock().RealtimeSinceStartup());
      })) {}

// The handler captures `this`, so it must be gone before the members are.
IntervalScheduler::~IntervalScheduler() {
    m_Loop.RemovePhaseHandler(m_Handler);
}

Subscription IntervalScheduler::Schedule(double seconds, std::function<void()> onTick) {
    // The negated comparison also refuses NaN.
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw std::invalid_argument("an interval needs a positive, finite number of seconds");
    IntervalTimer timer{seconds, m_Loop.Clock().RealtimeSinceStartup(), 0, std::move(onTick)};
    return m_Frame.Subscribe([timer = std::move(timer)](const double& now) mutable { timer.OnFrame(now); });
}

} // namespace Engine
