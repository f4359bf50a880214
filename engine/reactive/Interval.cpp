/*
 * Starts a repeating timer by handing the period and callback to the current main loop's
 * IntervalScheduler.
 */
#include "engine/reactive/Interval.h"

#include "engine/core/MainLoop.h"
#include "engine/reactive/IntervalScheduler.h"

#include <utility>

namespace Engine {

Subscription Interval(double seconds, std::function<void()> onTick) {
    return MainLoop::Get().Service<IntervalScheduler>().Schedule(seconds, std::move(onTick));
}

} // namespace Engine
