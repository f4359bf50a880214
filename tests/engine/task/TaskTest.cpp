/*
 * Checks coroutine tasks by advancing a loop with a virtual clock frame by frame and looking at
 * which tasks have finished. A task runs inside the call that creates it up to its first
 * unfinished wait; after that a frame or a completion source resumes it. Counted objects held in
 * coroutine frames reveal leaks, and LoggedErrors catches failures that no caller took. The
 * TaskLoopTest cases build their own loop because they check what its destruction does to tasks
 * still waiting.
 */
#include "engine/task/Task.h"
#include "engine/core/Time.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAll.h"
#include "engine/task/WhenAny.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Counts live instances: a frame that leaks or is destroyed twice shows up here.
struct Counted {
    // Shared by the whole test program, so a frame leaked in one test also upsets the counts in
    // later ones.
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

// Collects exception messages logged while it lives.
struct LoggedErrors {
    LoggedErrors() {
        Log::SetStderrLevel(LogLevel::Exception);
        // The listener holds `this`, so the object has to stay in place until its destructor runs.
        id = Log::AddListener(ListenerThread::MainOnly, [this](const LogMessage& m) {
            if (m.level == LogLevel::Exception)
                messages.push_back(m.text);
        });
    }
    ~LoggedErrors() {
        Log::RemoveListener(id);
        Log::SetStderrLevel(LogLevel::Log);
    }
    Log::ListenerId id;
    std::vector<std::string> messages;
};

class TaskTest : public ::testing::Test {
protected:
    // Outlives the tasks, which are locals of the test body and are destroyed before the fixture's
    // members.
    MainLoop loop{ClockKind::Virtual};
};

// Returns the number of the frame in which the wait ended, so a test can check the exact frame and
// not just that the task is done.
Task<std::int64_t> FrameAfterDelay(double ms, TimeKind kind) {
    co_await Delay(ms, kind);
    co_return Time::frameCount();
}

TEST_F(TaskTest, DelayOfFiveSecondsFinishesAfterExactly300Frames) {
    // 5000 ms at 60 frames a second is 300 frames: still waiting after 299, done after one more.
    auto task = FrameAfterDelay(5000, TimeKind::Scaled);
    loop.RunFrames(299);
    EXPECT_FALSE(task.IsCompleted());
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), 300);
}

TEST_F(TaskTest, TimeScaleZeroStopsScaledDelaysButNotUnscaledOnes) {
    Time::SetTimeScale(0);
    auto scaled = FrameAfterDelay(100, TimeKind::Scaled);
    auto unscaled = FrameAfterDelay(100, TimeKind::Unscaled);
    loop.RunFrames(600);
    EXPECT_FALSE(scaled.IsCompleted());
    ASSERT_TRUE(unscaled.IsCompleted());
    EXPECT_EQ(unscaled.GetResult(), 6);
    Time::SetTimeScale(1);
    loop.RunFrames(6);
    // The 600 stopped frames count for nothing. The scaled delay needs its full 6 frames
    // afterwards: 600 + 6 = 606.
    EXPECT_EQ(scaled.GetResult(), 606);
}

// The name is taken by value because the coroutine frame keeps its own copy across the wait.
// `order` is a bare pointer, so the vector has to outlive the task.
Task<void> Record(std::vector<std::string>* order, std::string name, int frames) {
    order->push_back(name + " start");
    co_await DelayFrame(frames);
    order->push_back(name + " end");
}

TEST_F(TaskTest, TasksAreEagerAndResumeInFrameOrder) {
    std::vector<std::string> order;
    auto a = Record(&order, "a", 2);
    auto b = Record(&order, "b", 1);
    auto c = Record(&order, "c", 2);
    // No frame has run yet: the three start lines were written during the calls themselves.
    EXPECT_EQ(order, (std::vector<std::string>{"a start", "b start", "c start"}));
    loop.RunFrames(2);
    // "b" waits one frame and ends first. "a" and "c" end in the same frame, in the order in which
    // they began to wait.
    EXPECT_EQ(order, (std::vector<std::string>{"a start", "b start", "c start", "b end", "a end", "c end"}));
}

Task<int> ThrowAfterFrame() {
    co_await NextFrame();
    throw std::runtime_error("deep failure");
}
Task<int> Middle() {
    // co_await binds tighter than +, so the exception leaves the await before anything is added
    // and passes through this task to its awaiter.
    co_return co_await ThrowAfterFrame() + 1;
}
Task<std::string> Outer() {
    try {
        co_await Middle();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "not caught";
}

TEST_F(TaskTest, ExceptionCrossesTwoAwaitsToTheOuterAwaiter) {
    auto task = Outer();
    loop.RunFrames(2);
    EXPECT_EQ(task.GetResult(), "caught deep failure");
}

Task<void> FailLater(int frames) {
    co_await DelayFrame(frames);
    throw std::runtime_error("nobody listens");
}

TEST_F(TaskTest, ForgottenFailingTaskIsLoggedExactlyOnce) {
    LoggedErrors errors;
    FailLater(3).Forget();
    // The failure comes in frame 3. The other seven frames give a second log entry the chance to
    // appear.
    loop.RunFrames(10);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"nobody listens"}));
    EXPECT_EQ(loop.Service<TaskScheduler>().DetachedCount(), 0u);
}

TEST_F(TaskTest, DroppedFinishedFailureIsLoggedAndCancellationIsNot) {
    LoggedErrors errors;
    {
        // Fails with nobody reading its result. The error is logged when the task is destroyed at
        // the end of this block.
        auto failed = FailLater(1);
        loop.RunFrames(1);
        EXPECT_TRUE(failed.IsFaulted());
    }
    CancellationTokenSource source;
    auto canceled = Delay(1000, source.Token());
    (void)canceled;
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"nobody listens"}));
}

// `held` lives in the coroutine frame, so Counted::live tells whether that frame still exists. The
// wait is 600 frames long, far beyond what these tests run.
Task<void> HoldCountedAcrossWait(CancellationToken token) {
    Counted held;
    co_await Delay(10'000, token);
}

TEST_F(TaskTest, CancellationEndsTheWaitWithCanceledError) {
    CancellationTokenSource source;
    auto task = HoldCountedAcrossWait(source.Token());
    loop.RunFrames(5);
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.GetResult(), OperationCanceledException);
    // The task object is still here, but the cancellation exception unwound the coroutine body and
    // destroyed `held`.
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(TaskTest, DestroyingASuspendedTaskDropsItsWaitAndFrame) {
    {
        auto task = HoldCountedAcrossWait({});
        EXPECT_EQ(Counted::live, 1);
        EXPECT_EQ(loop.Service<TaskScheduler>().PendingWaitCount(), 1u);
    }
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(loop.Service<TaskScheduler>().PendingWaitCount(), 0u);
    // A wait left behind would resume a destroyed frame here.
    loop.RunFrames(3);
}

TEST_F(TaskTest, DelayGivenInFloatSecondsIsNotAFrameLate) {
    const float seconds = 0.1f; // 100.0000015 ms once widened
    auto task = FrameAfterDelay(seconds * 1000.0, TimeKind::Scaled);
    // 6 frames are exactly 100 ms. Without some tolerance, the excess from widening the float
    // would push the end into frame 7.
    loop.RunFrames(6);
    EXPECT_EQ(task.GetResult(), 6);
}

TEST(TaskLoopTest, WaitingTaskThatOutlivesTheSchedulerAtTeardownIsSafe) {
    // Made before the scheduler, so the loop destroys it after the scheduler is gone.
    struct Holder {
        explicit Holder(MainLoop&) {}
        Task<void> waiting;
    };
    {
        MainLoop loop(ClockKind::Virtual);
        Holder& holder = loop.Service<Holder>();
        // The first wait is what brings in the scheduler, so Holder has to be requested from the
        // loop before this line.
        holder.waiting = HoldCountedAcrossWait({});
        loop.RunFrames(2);
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(TaskLoopTest, DestroyingTheLoopFreesForgottenTasksStillWaiting) {
    {
        MainLoop loop(ClockKind::Virtual);
        // Nobody holds this task after Forget, so its frame has to be freed with the loop.
        HoldCountedAcrossWait({}).Forget();
        loop.RunFrames(2);
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);
}

Task<bool> WaitForFlag(const bool* flag, int* polls) {
    auto ready = [flag, polls] {
        ++*polls;
        return *flag;
    };
    // `ready` is a named local, so it lives in the coroutine frame for as long as it is polled.
    co_await WaitUntil(ready);
    co_return true;
}

TEST_F(TaskTest, WaitUntilIsPolledOncePerFrameAndSkipsWhenAlreadyTrue) {
    bool flag = false;
    int polls = 0;
    auto task = WaitForFlag(&flag, &polls);
    loop.RunFrames(4);
    EXPECT_EQ(polls, 5); // once when awaited, then once a frame
    flag = true;
    loop.RunFrame();
    EXPECT_TRUE(task.GetResult());

    int immediatePolls = 0;
    auto immediate = WaitForFlag(&flag, &immediatePolls);
    // With the flag already true the task ends inside the call, after one poll and no frame.
    EXPECT_TRUE(immediate.IsCompleted());
    EXPECT_EQ(immediatePolls, 1);
}

Task<void> ThrowingPredicate() {
    auto predicate = []() -> bool { throw std::runtime_error("bad predicate"); };
    co_await WaitWhile(predicate);
}

TEST_F(TaskTest, ThrowingPredicateFailsTheTaskNotTheFrame) {
    auto task = ThrowingPredicate();
    // The predicate is first polled when awaited, so the task has failed before any frame runs,
    // and the exception stays in the task instead of leaving the call.
    EXPECT_TRUE(task.IsFaulted());
}

Task<int> ValueAfter(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsOrder) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(3, 30));
    tasks.push_back(ValueAfter(1, 10));
    tasks.push_back(ValueAfter(2, 20));
    auto all = WhenAll(std::move(tasks));
    loop.RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    loop.RunFrame();
    // Results follow the order of the input, not of finishing, which would give 10, 20, 30.
    EXPECT_EQ(all.GetResult(), (std::vector<int>{30, 10, 20}));
}

TEST_F(TaskTest, WhenAllRethrowsTheFirstFailureAndLogsTheOthers) {
    LoggedErrors errors;
    auto second = []() -> Task<void> {
        co_await DelayFrame(1);
        throw std::runtime_error("second");
    };
    std::vector<Task<void>> tasks;
    tasks.push_back(FailLater(2));
    tasks.push_back(second());
    auto all = WhenAll(std::move(tasks));
    loop.RunFrames(2);
    ASSERT_TRUE(all.IsCompleted());
    try {
        all.GetResult();
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        // "First" means first in the list: this task fails in frame 2, after "second" has already
        // failed in frame 1.
        EXPECT_STREQ(e.what(), "nobody listens");
    }
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"second"}));
}

TEST_F(TaskTest, WhenAnyGivesTheIndexOfTheFirstToFinishAndLetsOthersRun) {
    int finished = 0;
    auto countAfter = [](int frames, int* counter) -> Task<void> {
        co_await DelayFrame(frames);
        ++*counter;
    };
    std::vector<Task<void>> tasks;
    tasks.push_back(countAfter(5, &finished));
    tasks.push_back(countAfter(2, &finished));
    tasks.push_back(countAfter(3, &finished));
    auto any = WhenAny(std::move(tasks));
    loop.RunFrames(2);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.GetResult(), 1);
    // 2 + 3 = 5 frames, enough for the slowest task. Losing the race does not cancel the others.
    loop.RunFrames(3);
    EXPECT_EQ(finished, 3);
}

TEST_F(TaskTest, WhenAnyPicksTheLowestAlreadyFinishedIndex) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(4, 0));
    tasks.push_back(FromResult(1));
    tasks.push_back(FromResult(2));
    auto any = WhenAny(std::move(tasks));
    // Index 0 is still waiting while 1 and 2 are done, so 1 is the answer without a frame being
    // run.
    EXPECT_EQ(any.GetResult(), 1);
    loop.RunFrames(5);
}

// The source is passed by value, and its copies share one completion: setting the result on the
// test's copy wakes the waiters here.
Task<std::string> AwaitSource(TaskCompletionSource<std::string> source, std::vector<std::string>* order,
                              std::string name) {
    std::string value = co_await source.GetTask();
    order->push_back(name + ":" + value);
    co_return value;
}

TEST_F(TaskTest, CompletionSourceResumesWaitersInOrderOnce) {
    TaskCompletionSource<std::string> source;
    std::vector<std::string> order;
    auto first = AwaitSource(source, &order, "first");
    auto second = AwaitSource(source, &order, "second");
    EXPECT_TRUE(source.TrySetResult(std::string("done")));
    EXPECT_FALSE(source.TrySetResult(std::string("again")));
    // Both waiters were resumed inside TrySetResult, as no frame has run. The refused second call
    // neither woke them again nor changed the value.
    EXPECT_EQ(order, (std::vector<std::string>{"first:done", "second:done"}));
    auto late = AwaitSource(source, &order, "late");
    EXPECT_EQ(late.GetResult(), "done");
}

TEST_F(TaskTest, CompletionSourceWaiterDestroyedBeforeCompletionIsUnhooked) {
    TaskCompletionSource<void> source;
    auto waitFor = [](TaskCompletionSource<void> s) -> Task<void> { co_await s.GetTask(); };
    { auto dropped = waitFor(source); }
    auto kept = waitFor(source);
    // If the dropped waiter were still registered, this call would resume a frame that no longer
    // exists.
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_TRUE(kept.IsCompleted());
}

TEST_F(TaskTest, CompletionFromAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    // The loop comes in as a parameter because parameters are kept in the coroutine frame, while
    // captures stay in the lambda object.
    auto isMain = [](TaskCompletionSource<int> s, MainLoop* l) -> Task<bool> {
        co_await s.GetTask();
        co_return l->IsMainThread();
    };
    auto task = isMain(source, &loop);
    std::thread([source]() mutable { source.TrySetResult(7); }).join();
    // The other thread has finished by now, thanks to join, but setting the result there only
    // queues the resume. The next frame on the main thread carries it out.
    EXPECT_FALSE(task.IsCompleted());
    loop.RunFrame();
    EXPECT_TRUE(task.GetResult());
}

Task<int> Immediate(int value) {
    co_return value;
}
Task<long> SumMany(int count) {
    long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += co_await Immediate(1);
    co_return sum;
}

// Each awaited task is finished before the await begins, so the loop has to continue without a
// nested resume. One extra call level per await would mean a million of them.
TEST_F(TaskTest, AwaitingAMillionFinishedTasksDoesNotGrowTheStack) {
    auto task = SumMany(1'000'000);
    EXPECT_EQ(task.GetResult(), 1'000'000);
}

} // namespace
} // namespace Engine
