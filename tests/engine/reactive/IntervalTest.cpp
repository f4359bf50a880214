/*
 * Checks when Interval calls back and when it stops for good. On the virtual clock 60 frames make
 * one second, so the tests step a MainLoop by a number of frames and compare ticks with exact
 * frame numbers. The stall test is the exception: it needs the real clock and a real sleep.
 */
#include "engine/reactive/Interval.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(IntervalTest, TicksEveryPeriodOfRealTimeWhateverTheTimeScale) {
    struct Case {
        double seconds;
        double timeScale;
        std::vector<std::int64_t> tickFrames; // within the first 200 frames
    };
    // The period in frames is seconds times 60: 0.25 s gives 15, so the last tick within 200
    // frames is at 195; 1.5 s gives 90 and 180.
    const Case cases[] = {
        {1.0, 1.0, {60, 120, 180}}, {1.0, 0.0, {60, 120, 180}}, // a paused game still counts down
        {1.0, 3.0, {60, 120, 180}}, {0.25, 1.0, {15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195}},
        {1.5, 1.0, {90, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at time scale " << c.timeScale);
        MainLoop loop(ClockKind::Virtual);
        Time::SetTimeScale(c.timeScale);
        std::vector<std::int64_t> ticks;
        auto timer = Interval(c.seconds, [&] { ticks.push_back(Time::frameCount()); });
        loop.RunFrames(200);
        EXPECT_EQ(ticks, c.tickFrames);
    }
}

TEST(IntervalTest, CountsFromWhenItWasStarted) {
    MainLoop loop(ClockKind::Virtual);
    loop.RunFrames(30);
    std::vector<std::int64_t> ticks;
    auto timer = Interval(1.0, [&] { ticks.push_back(Time::frameCount()); });
    // Frame 180 is reached here. Started at frame 30, the timer ticks at 90 and 150, not at
    // multiples of 60.
    loop.RunFrames(150);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{90, 150}));
}

TEST(IntervalTest, StopsWhenDisposedEvenFromItsOwnTick) {
    MainLoop loop(ClockKind::Virtual);
    int ticks = 0;
    // Declared before the timer starts, so that the callback can reach its own handle.
    Subscription timer;
    timer = Interval(0.5, [&] {
        if (++ticks == 2)
            timer.Dispose();
    });
    int otherTicks = 0;
    auto other = Interval(0.5, [&] { ++otherTicks; });
    // 300 frames hold ten periods of 30: the second timer gets all ten, undisturbed by its
    // neighbour ending itself at the second.
    loop.RunFrames(300);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(otherTicks, 10);
    other.Dispose();
    loop.RunFrames(60);
    EXPECT_EQ(otherTicks, 10);
}

TEST(IntervalTest, StalledLoopTicksOnceInsteadOfCatchingUp) {
    // Only the real clock can stall (a suspended app, a debugger stop).
    MainLoop loop(ClockKind::Real);
    int ticks = 0;
    auto timer = Interval(0.1, [&] { ++ticks; });
    std::this_thread::sleep_for(std::chrono::milliseconds(350)); // three periods without a frame
    loop.RunFrame();
    EXPECT_EQ(ticks, 1);
    loop.RunFrame(); // right after: the count restarted at the stalled frame, nothing is owed
    EXPECT_EQ(ticks, 1);
}

TEST(IntervalTest, RefusesPeriodsThatCannotTick) {
    MainLoop loop(ClockKind::Virtual);
    for (double seconds : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(seconds);
        EXPECT_THROW(Interval(seconds, [] {}), std::invalid_argument);
    }
}

TEST(IntervalTest, OutlivingItsLoopIsHarmless) {
    // Optional, so that the handle can be declared outside the block and outlive the loop that
    // drives it.
    std::optional<Subscription> timer;
    int ticks = 0;
    {
        MainLoop loop(ClockKind::Virtual);
        timer = Interval(1.0, [&] { ++ticks; });
        loop.RunFrames(60);
    }
    timer->Dispose();
    MainLoop next(ClockKind::Virtual);
    next.RunFrames(120);
    EXPECT_EQ(ticks, 1); // the old timer died with its loop
}

} // namespace
} // namespace Engine
