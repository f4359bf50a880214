/*
 * Advances game time once per frame and paces the real loop. BeginFrame measures or computes the
 * unscaled step, then derives the scaled step and time from it, so the getters stay constant until
 * the next call. WaitForNextFrame keeps its own deadline schedule, separate from that measurement.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace Engine {

FrameClock::FrameClock(ClockKind kind)
    : m_Kind(kind), m_Start(SteadyClock::now()), m_LastFrame(m_Start), m_NextDeadline(m_Start) {}

void FrameClock::BeginFrame() {
    ++m_FrameCount;
    if (m_Kind == ClockKind::Virtual) {
        double unscaled = static_cast<double>(m_FrameCount) * VirtualFrameSeconds;
        m_UnscaledDeltaTime = unscaled - m_UnscaledTime;
        m_UnscaledTime = unscaled;
    } else {
        auto now = SteadyClock::now();
        double elapsed = std::chrono::duration<double>(now - m_LastFrame).count();
        m_LastFrame = now;
        // The very first frame has no predecessor: give it one nominal frame.
        if (m_FrameCount == 1)
            elapsed = 1.0 / m_TargetFrameRate;
        // A 2 s stall adds only 1/3 s, so unscaled time can fall behind RealtimeSinceStartup.
        m_UnscaledDeltaTime = std::clamp(elapsed, 0.0, MaximumDeltaTime);
        m_UnscaledTime += m_UnscaledDeltaTime;
    }
    // A scale of 0 freezes Time() while unscaled time runs on.
    m_DeltaTime = m_UnscaledDeltaTime * m_TimeScale;
    m_Time += m_DeltaTime;
}

double FrameClock::RealtimeSinceStartup() const {
    if (m_Kind == ClockKind::Virtual)
        return m_UnscaledTime;
    return std::chrono::duration<double>(SteadyClock::now() - m_Start).count();
}

void FrameClock::SetTimeScale(double scale) {
    // The negated test refuses NaN as well.
    if (!(scale >= 0))
        throw std::invalid_argument("time scale must be zero or positive");
    m_TimeScale = scale;
}

void FrameClock::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0)
        throw std::invalid_argument("target frame rate must be positive");
    m_TargetFrameRate = framesPerSecond;
}

void FrameClock::WaitForNextFrame() {
    if (m_Kind == ClockKind::Virtual)
        return;
    auto period = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1.0 / m_TargetFrameRate));
    auto now = SteadyClock::now();
    m_NextDeadline += period;
    // Fell more than a frame behind (a long frame): restart the schedule from now
    // instead of running a burst of catch-up frames.
    if (m_NextDeadline + period < now)
        m_NextDeadline = now;
    // Returns at once if the deadline has passed. At 60 fps with the previous deadline at 100 ms,
    // arriving at 130 ms keeps the schedule (116.7 ms), while arriving at 140 ms restarts it
    // there.
    std::this_thread::sleep_until(m_NextDeadline);
}

} // namespace Engine
