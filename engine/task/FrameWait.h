#pragma once

#include "engine/task/TaskScheduler.h"

#include <stdexcept>

namespace Engine {

// The awaiter behind Delay, NextFrame, DelayFrame, WaitUntil and WaitWhile: registers with the
// current loop's TaskScheduler and resumes there. If its coroutine frame is destroyed while it
// waits, the wait is dropped.
class FrameWait {
public:
    FrameWait(TaskScheduler::Condition condition, CancellationToken token)
        : m_Condition(std::move(condition)), m_Token(std::move(token)) {}
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;
    FrameWait(FrameWait&& other) noexcept
        : m_Condition(std::move(other.m_Condition)), m_Token(std::move(other.m_Token)) {}

    ~FrameWait() {
        // The scheduler may already be gone (a component holding a waiting task outlived it at
        // loop teardown): only a scheduler the loop still has is told.
        if (m_Scheduler && !m_Slot.resumed)
            if (MainLoop* loop = MainLoop::Current();
                loop && loop->FindService<TaskScheduler>() == m_Scheduler)
                m_Scheduler->Forget(m_Id);
    }

    bool await_ready() {
        if (m_Token.IsCancellationRequested())
            return true;
        if (m_Condition.kind == TaskScheduler::Condition::Kind::Predicate)
            return m_Condition.ready();
        return false;
    }

    void await_suspend(std::coroutine_handle<> handle) {
        m_Scheduler = &MainLoop::Get().Service<TaskScheduler>();
        m_Id = m_Scheduler->Wait(handle, std::move(m_Condition), m_Token, &m_Slot);
    }

    void await_resume() {
        if (m_Slot.error)
            std::rethrow_exception(m_Slot.error);
        if (m_Slot.canceled || m_Token.IsCancellationRequested())
            throw OperationCanceledException();
    }

private:
    TaskScheduler::Condition m_Condition;
    CancellationToken m_Token;
    TaskScheduler* m_Scheduler = nullptr;
    TaskScheduler::WaitId m_Id = 0;
    TaskScheduler::WaitSlot m_Slot;
};

} // namespace Engine
