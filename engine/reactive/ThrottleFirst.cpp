/*
 * Drops events that follow too closely on the last one that passed. Pass both answers and records,
 * so it must be called once per event; Wrap does that around a handler.
 */
#include "engine/reactive/ThrottleFirst.h"

#include "engine/core/MainLoop.h"
#include "engine/reactive/RealTimeTolerance.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine {

ThrottleFirst::ThrottleFirst(double skipSeconds) : m_SkipSeconds(skipSeconds) {
    if (!(skipSeconds >= 0) || !std::isfinite(skipSeconds))
        throw std::invalid_argument("a throttle needs a finite, non-negative number of seconds");
}

bool ThrottleFirst::Pass() {
    double now = MainLoop::Get().Clock().RealtimeSinceStartup();
    // With a skip of 0.5 and a pass at 10, an event at 10.3 is dropped and one at 10.5 passes.
    // Dropped events leave m_LastPassed alone, so steady clicking does not prolong the window.
    if (m_AnyPassed && now + RealTimeTolerance < m_LastPassed + m_SkipSeconds)
        return false;
    m_AnyPassed = true;
    m_LastPassed = now;
    return true;
}

std::function<void()> ThrottleFirst::Wrap(double skipSeconds, std::function<void()> handler) {
    // Shared: event lists copy their listeners before calling them, and every copy must see
    // the same quiet window.
    auto throttle = std::make_shared<ThrottleFirst>(skipSeconds);
    return [throttle, handler = std::move(handler)] {
        if (throttle->Pass())
            handler();
    };
}

} // namespace Engine
