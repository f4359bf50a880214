#pragma once

#include "engine/reactive/Subscription.h"

#include <functional>

namespace Engine {

// Calls `onTick` every `seconds` of real time on the current main loop, ignoring the time
// scale; on the virtual clock one second is exactly 60 frames. Dispose the subscription to
// stop. See IntervalScheduler::Schedule for the details.
Subscription Interval(double seconds, std::function<void()> onTick);

} // namespace Engine
