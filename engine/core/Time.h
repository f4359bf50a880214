#pragma once

#include <cstdint>

namespace Engine {

// The frame's clock, as the game reads it. Reads the current main loop's FrameClock;
// every value is 0 when no loop exists.
struct Time {
    static double deltaTime();
    static double unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeScale();
    static void SetTimeScale(double scale);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Engine
