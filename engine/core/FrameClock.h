#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// Which clock drives the frames.
enum class ClockKind {
    Real,    // the wall clock; the loop sleeps to the target frame rate
    Virtual, // every frame advances exactly 1/60 s and nothing sleeps (tests, bots, benchmarks)
};

// The frame clock: what Engine::Time reports for the frame being run.
// All times are seconds. Virtual time is derived from the frame count, not accumulated,
// so 300 frames are exactly 5 s however long the run.
class FrameClock {
public:
    static constexpr double VirtualFrameSeconds = 1.0 / 60.0;
    // A real frame that took longer than this (a debugger stop, a slow disk) counts as this long,
    // so one hitch does not fast-forward every tween and delay.
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

    explicit FrameClock(ClockKind kind);

    ClockKind Kind() const { return m_Kind; }

    // Starts the next frame: advances the counters by one frame.
    void BeginFrame();

    double DeltaTime() const { return m_DeltaTime; }
    double UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    double Time() const { return m_Time; }
    double UnscaledTime() const { return m_UnscaledTime; }
    // Seconds since the clock was made; on the virtual clock the same as unscaled time.
    double RealtimeSinceStartup() const;
    double TimeScale() const { return m_TimeScale; }
    void SetTimeScale(double scale);
    std::int64_t FrameCount() const { return m_FrameCount; }

    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    // Real clock only: sleeps until this frame's deadline. Deadlines are absolute
    // (start + n / rate), so rounding in one sleep does not drift the rate.
    void WaitForNextFrame();

private:
    using SteadyClock = std::chrono::steady_clock;

    ClockKind m_Kind;
    SteadyClock::time_point m_Start;
    SteadyClock::time_point m_LastFrame;
    SteadyClock::time_point m_NextDeadline;
    double m_DeltaTime = 0;
    double m_UnscaledDeltaTime = 0;
    double m_Time = 0;
    double m_UnscaledTime = 0;
    double m_TimeScale = 1;
    std::int64_t m_FrameCount = 0;
    int m_TargetFrameRate = 60;
};

} // namespace Engine
