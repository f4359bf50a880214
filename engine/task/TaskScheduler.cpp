#include "engine/task/TaskScheduler.h"

#include <algorithm>

namespace Engine {

namespace {
// Delays are due when the clock reaches them; the tolerance absorbs rounding — of summing
// 1/60 s steps, and of waits given as 32-bit float seconds (0.1f s is 100.0000015 ms) — so that
// 5000 ms is 300 virtual frames, not 301. A microsecond is far below one frame.
constexpr double DueTolerance = 1e-6;
} // namespace

TaskScheduler::TaskScheduler(MainLoop& loop) : m_Loop(loop) {
    m_Handler = m_Loop.AddPhaseHandler(FramePhase::Coroutines, [this] { Poll(); });
}

TaskScheduler::~TaskScheduler() {
    m_ShuttingDown = true;
    m_Loop.RemovePhaseHandler(m_Handler);
    // Destroying a detached frame destroys what it owns (child tasks, waits); their
    // destructors call back into Forget() and ReleaseDetached(), which must stay valid here.
    while (!m_Detached.empty()) {
        void* address = *m_Detached.begin();
        m_Detached.erase(m_Detached.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

TaskScheduler::WaitId TaskScheduler::Wait(std::coroutine_handle<> handle, Condition condition,
                                          CancellationToken token, WaitSlot* slot) {
    WaitId id = m_NextId++;
    m_Entries.push_back(Entry{id, handle, std::move(condition), std::move(token), slot, true});
    return id;
}

void TaskScheduler::Forget(WaitId id) {
    for (auto& entry : m_Entries)
        if (entry.id == id)
            entry.alive = false;
}

void TaskScheduler::AdoptDetached(std::coroutine_handle<> handle) {
    m_Detached.insert(handle.address());
}

void TaskScheduler::ReleaseDetached(std::coroutine_handle<> handle) {
    m_Detached.erase(handle.address());
}

std::size_t TaskScheduler::PendingWaitCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.alive; }));
}

bool TaskScheduler::IsDue(Entry& entry) {
    const FrameClock& clock = m_Loop.Clock();
    switch (entry.condition.kind) {
    case Condition::Kind::Time: {
        double now = entry.condition.timeKind == TimeKind::Scaled ? clock.Time() : clock.UnscaledTime();
        return now + DueTolerance >= entry.condition.dueTime;
    }
    case Condition::Kind::Frame:
        return clock.FrameCount() >= entry.condition.dueFrame;
    case Condition::Kind::Predicate:
        try {
            return entry.condition.ready();
        } catch (...) {
            // The waiting coroutine gets the failure, not the frame loop.
            if (entry.alive)
                entry.slot->error = std::current_exception();
            return true;
        }
    }
    return true;
}

void TaskScheduler::Poll() {
    // Only the waits that existed when the phase began; resumed coroutines may add more.
    std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_Entries[i].alive)
            continue;
        bool canceled = m_Entries[i].token.IsCancellationRequested();
        if (!canceled && !IsDue(m_Entries[i]))
            continue;
        // Re-check: a predicate may have destroyed this very frame's owner.
        if (!m_Entries[i].alive)
            continue;
        m_Entries[i].alive = false;
        m_Entries[i].slot->resumed = true;
        m_Entries[i].slot->canceled = canceled;
        std::coroutine_handle<> handle = m_Entries[i].handle;
        handle.resume();
    }
    std::erase_if(m_Entries, [](const Entry& e) { return !e.alive; });
}

} // namespace Engine
