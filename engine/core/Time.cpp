/*
 * Forwards the game's time reads and settings to the current main loop's FrameClock. Reads share
 * one helper that gives zero when no loop is current, while the setters go through MainLoop::Get()
 * and throw std::logic_error in that case.
 */
#include "engine/core/Time.h"

#include "engine/core/MainLoop.h"

namespace Engine {

namespace {
// The call inside decltype is never evaluated, so Get() cannot throw there. It only fixes the
// return type, which makes the empty braces below a zero of the same type the clock returns.
template <class F> auto Read(F read) -> decltype(read(MainLoop::Get().Clock())) {
    MainLoop* loop = MainLoop::Current();
    if (!loop)
        return {};
    return read(loop->Clock());
}
} // namespace

double Time::deltaTime() {
    return Read([](const FrameClock& c) { return c.DeltaTime(); });
}
double Time::unscaledDeltaTime() {
    return Read([](const FrameClock& c) { return c.UnscaledDeltaTime(); });
}
double Time::time() {
    return Read([](const FrameClock& c) { return c.Time(); });
}
double Time::unscaledTime() {
    return Read([](const FrameClock& c) { return c.UnscaledTime(); });
}
double Time::realtimeSinceStartup() {
    return Read([](const FrameClock& c) { return c.RealtimeSinceStartup(); });
}
double Time::timeScale() {
    return Read([](const FrameClock& c) { return c.TimeScale(); });
}
std::int64_t Time::frameCount() {
    return Read([](const FrameClock& c) { return c.FrameCount(); });
}
int Time::targetFrameRate() {
    return Read([](const FrameClock& c) { return c.TargetFrameRate(); });
}

void Time::SetTimeScale(double scale) {
    MainLoop::Get().Clock().SetTimeScale(scale);
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    MainLoop::Get().Clock().SetTargetFrameRate(framesPerSecond);
}

} // namespace Engine
