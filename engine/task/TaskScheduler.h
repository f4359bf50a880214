#pragma once

#include "engine/core/MainLoop.h"
#include "engine/task/CancellationToken.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <unordered_set>

namespace Engine {

// Which clock a delay counts on.
enum class TimeKind {
    Scaled,   // game time: stops while the time scale is 0
    Unscaled, // real (or virtual) time, ignoring the time scale
};

// The per-loop service that resumes waiting coroutines in FramePhase::Coroutines, in the
// order they started waiting, and owns the frames of forgotten (detached) tasks.
// A wait that starts during a frame's coroutine phase is first polled on the next frame,
// so a coroutine that waits again in a loop cannot starve the frame.
class TaskScheduler {
public:
    using WaitId = std::uint64_t;

    // What a waiting coroutine waits for.
    struct Condition {
        enum class Kind { Time, Frame, Predicate } kind = Kind::Frame;
        TimeKind timeKind = TimeKind::Scaled;
        double dueTime = 0;          // Time: the clock value at which it is due
        std::int64_t dueFrame = 0;   // Frame: the frame count at which it is due
        std::function<bool()> ready; // Predicate: polled once per frame
    };

    explicit TaskScheduler(MainLoop& loop);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // How a wait ended; lives in the waiting awaiter (inside the coroutine frame).
    struct WaitSlot {
        bool resumed = false;
        bool canceled = false;
        std::exception_ptr error; // a predicate that threw
    };

    // Suspends `handle` until `condition` holds or `token` is cancelled, then fills `*slot`
    // and resumes it. Returns an id for Forget().
    WaitId Wait(std::coroutine_handle<> handle, Condition condition, CancellationToken token, WaitSlot* slot);
    // Drops a wait whose coroutine frame is going away.
    void Forget(WaitId id);

    // Detached task frames: kept until they finish, destroyed with the loop otherwise.
    void AdoptDetached(std::coroutine_handle<> handle);
    void ReleaseDetached(std::coroutine_handle<> handle);

    std::size_t PendingWaitCount() const;
    std::size_t DetachedCount() const { return m_Detached.size(); }

private:
    struct Entry {
        WaitId id;
        std::coroutine_handle<> handle;
        Condition condition;
        CancellationToken token;
        WaitSlot* slot;
        bool alive;
    };

    void Poll();
    bool IsDue(Entry& entry);

    MainLoop& m_Loop;
    MainLoop::HandlerId m_Handler;
    // A deque: resuming or polling may add entries, and that must not move the one being run.
    std::deque<Entry> m_Entries;
    WaitId m_NextId = 1;
    std::unordered_set<void*> m_Detached;
    bool m_ShuttingDown = false;
};

} // namespace Engine
