#pragma once

#include <functional>

namespace Engine {

// A filter on real time, for click bindings: the first event passes, and every further event
// within `skipSeconds` of real time after the last one that passed is dropped. The game's time
// scale does not touch it, so buttons stay guarded while the game is paused. Reads the
// current main loop's clock (std::logic_error when there is none).
class ThrottleFirst {
public:
    explicit ThrottleFirst(double skipSeconds);

    // Whether the event happening now passes; a passing event starts a new quiet window.
    bool Pass();

    // `handler` behind a throttle of its own.
    static std::function<void()> Wrap(double skipSeconds, std::function<void()> handler);

private:
    double m_SkipSeconds;
    double m_LastPassed = 0;
    bool m_AnyPassed = false;
};

} // namespace Engine
