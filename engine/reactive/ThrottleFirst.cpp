#include "engine/reactive/ThrottleFirst.h"

#include "engine/core/MainLoop.h"
#include "engine/reactive/RealTimeTolerance.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

ThrottleFirst::ThrottleFirst(double skipSeconds) : m_SkipSeconds(skipSeconds) {
    if (!(skipSeconds >= 0) || !std::isfinite(skipSeconds))
        throw std::invalid_argument("a throttle needs a finite, non-negative number of seconds");
}

bool ThrottleFirst::Pass() {
    double now = MainLoop::Get().Clock().RealtimeSinceStartup();
    if (m_AnyPassed && now + RealTimeTolerance < m_LastPassed + m_SkipSeconds)
        return false;
    m_AnyPassed = true;
    m_LastPassed = now;
    return true;
}

std::function<void()> ThrottleFirst::Wrap(double skipSeconds, std::function<void()> handler) {
    return [throttle = ThrottleFirst(skipSeconds), handler = std::move(handler)]() mutable {
        if (throttle.Pass())
            handler();
    };
}

} // namespace Engine
