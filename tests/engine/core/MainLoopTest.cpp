/*
 * Drives a MainLoop on a virtual clock through phase order, handler changes within a frame, clock
 * arithmetic, service lifetime and posted work, then checks how Log hands messages to its
 * listeners. The static Time functions report the clock that the test's loop moves, so results
 * follow from the number of frames and not from the speed of the machine. Listeners and the stderr
 * level outlive a test body, so the log tests remove and reset what they set.
 */
#include "engine/core/MainLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(MainLoopTest, PhasesRunInFixedOrderEachFrame) {
    MainLoop loop(ClockKind::Virtual);
    std::vector<std::string> order;
    // Registered out of order on purpose: the phase decides, not the registration.
    loop.AddPhaseHandler(FramePhase::Render, [&] { order.push_back("render"); });
    loop.AddPhaseHandler(FramePhase::Input, [&] { order.push_back("input"); });
    loop.AddPhaseHandler(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    loop.AddPhaseHandler(FramePhase::Tweens, [&] { order.push_back("tweens"); });
    loop.AddPhaseHandler(FramePhase::Update, [&] { order.push_back("update"); });
    loop.AddPhaseHandler(FramePhase::Animations, [&] { order.push_back("animations"); });
    loop.AddPhaseHandler(FramePhase::Coroutines, [&] { order.push_back("coroutines"); });
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "coroutines", "tweens", "animations",
                                               "late", "render"}));
}

TEST(MainLoopTest, HandlerAddedDuringFrameStartsNextFrameAndRemovalIsImmediate) {
    MainLoop loop(ClockKind::Virtual);
    int added = 0, removed = 0;
    MainLoop::HandlerId victim = loop.AddPhaseHandler(FramePhase::LateUpdate, [&] { ++removed; });
    // The frame count is already 1 inside the first frame, and the guard makes the change happen
    // once; without it every frame would add one more handler.
    loop.AddPhaseHandler(FramePhase::Update, [&] {
        if (loop.Clock().FrameCount() == 1) {
            loop.AddPhaseHandler(FramePhase::Update, [&] { ++added; });
            loop.RemovePhaseHandler(victim);
        }
    });
    // Frame 1 adds the handler and frames 2 and 3 run it, hence 2; joining the phase under way
    // would give 3. The victim belongs to LateUpdate, later in the same frame, so a removal put
    // off to the next frame would leave removed at 1.
    loop.RunFrames(3);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(removed, 0);
}

TEST(MainLoopTest, VirtualClockAdvancesExactlyOneSixtiethAndScalesOnlyScaledTime) {
    MainLoop loop(ClockKind::Virtual);
    // 300 frames of 1/60 s make 5 s. The next 60 run at scale 0, so only the unscaled and real
    // times move on, to 6 s.
    loop.RunFrames(300);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 5.0);
    EXPECT_DOUBLE_EQ(Time::time(), 5.0);
    EXPECT_EQ(Time::frameCount(), 300);
    Time::SetTimeScale(0);
    loop.RunFrames(60);
    EXPECT_DOUBLE_EQ(Time::time(), 5.0);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 6.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 6.0);
    Time::SetTimeScale(2);
    // Half a second at scale 2 adds one scaled second, from 5 to 6. The sum of many small steps is
    // compared with a tolerance.
    loop.RunFor(500);
    EXPECT_NEAR(Time::time(), 6.0, 1e-9);
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
}

TEST(MainLoopTest, ServicesAreMadeOnceAndDestroyedNewestFirst) {
    // Static because a local class cannot use its function's automatic variables. It keeps its
    // contents if the test is repeated, hence the clear() below.
    static std::vector<std::string> destroyed;
    struct First {
        explicit First(MainLoop&) {}
        ~First() { destroyed.push_back("first"); }
    };
    struct Second {
        // Asking for First here makes it complete before Second does. Newest-first destruction
        // then keeps this reference valid throughout ~Second.
        explicit Second(MainLoop& loop) : first(loop.Service<First>()) {}
        ~Second() { destroyed.push_back("second"); }
        First& first;
    };
    destroyed.clear();
    {
        MainLoop loop(ClockKind::Virtual);
        Second& second = loop.Service<Second>();
        EXPECT_EQ(&second, &loop.Service<Second>());
        EXPECT_EQ(&second.first, loop.FindService<First>());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(MainLoop::Current(), nullptr);
}

TEST(MainLoopTest, PostedWorkFromAnotherThreadRunsOnMainThreadNextFrame) {
    MainLoop loop(ClockKind::Virtual);
    bool ranOnMain = false;
    std::thread worker([&] { loop.Post([&] { ranOnMain = loop.IsMainThread(); }); });
    // Joining first proves that the work was queued and not run by the worker: the flag is still
    // false although Post has returned.
    worker.join();
    EXPECT_FALSE(ranOnMain);
    loop.RunFrame();
    EXPECT_TRUE(ranOnMain);
}

TEST(LogTest, MainOnlyListenersHearMainThreadOnlyAndErrorsCarryStackTrace) {
    MainLoop loop(ClockKind::Virtual);
    std::vector<std::string> mainHeard;
    std::vector<std::string> anyHeard;
    // The Any listener can be called on the worker thread, so its list needs a lock; the MainOnly
    // list is touched by the main thread alone.
    std::mutex anyMutex;
    std::string errorTrace;
    auto mainId = Log::AddListener(ListenerThread::MainOnly, [&](const LogMessage& m) {
        mainHeard.push_back(std::string(LogLevelName(m.level)) + ":" + m.text);
        if (m.level == LogLevel::Error)
            errorTrace = m.stackTrace;
    });
    auto anyId = Log::AddListener(ListenerThread::Any, [&](const LogMessage& m) {
        std::lock_guard lock(anyMutex);
        anyHeard.push_back(m.text);
    });
    Log::SetStderrLevel(LogLevel::Exception);
    Log::Info("one");
    // Joined at once, so that this message has a fixed place between "one" and "three" in
    // anyHeard.
    std::thread([] { Log::Warning("from worker"); }).join();
    Log::Error("three");
    Log::Exception(std::runtime_error("boom"));
    Log::SetStderrLevel(LogLevel::Log);
    Log::RemoveListener(mainId);
    Log::RemoveListener(anyId);
    Log::Info("after removal");

    EXPECT_EQ(mainHeard, (std::vector<std::string>{"log:one", "error:three", "exception:boom"}));
    EXPECT_EQ(anyHeard, (std::vector<std::string>{"one", "from worker", "three", "boom"}));
    EXPECT_NE(errorTrace.find('\n'), std::string::npos);
}

TEST(LogTest, ListenerThatLogsDoesNotRecurse) {
    int calls = 0;
    // Without a guard in Log, the nested Info would call this listener again without end. The
    // count of 1 shows that the nested message is not delivered to it later either.
    auto id = Log::AddListener(ListenerThread::Any, [&](const LogMessage&) {
        ++calls;
        Log::Info("inside listener");
    });
    Log::SetStderrLevel(LogLevel::Exception);
    Log::Info("outside");
    Log::SetStderrLevel(LogLevel::Log);
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Engine
