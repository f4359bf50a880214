#pragma once

#include "engine/core/Log.h"
#include "engine/task/OperationCanceledException.h"
#include "engine/task/TaskScheduler.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

template <class T = void> class Task;

namespace TaskDetail {

// Logs a failure that nobody will ever see otherwise. Cancellations are deliberate: not logged.
inline void ReportUnobserved(const std::exception_ptr& error) {
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool detached = false;
    bool observed = false;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            if (promise.continuation)
                return promise.continuation;
            if (promise.detached) {
                // Nobody holds this frame any more: report its failure once and free it.
                ReportUnobserved(promise.exception);
                if (MainLoop* loop = MainLoop::Current())
                    if (auto* scheduler = loop->FindService<TaskScheduler>())
                        scheduler->ReleaseDetached(self);
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    // Eager: the body runs until its first real wait when the task is called.
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace TaskDetail

// An eager coroutine task. Calling a coroutine that returns Task runs it until its first wait;
// `co_await task` waits for it (and rethrows its failure); Forget() lets it run on its own and
// logs its failure. Destroying a Task whose coroutine is still suspended destroys the frame
// (its waits are dropped), so an object that owns a running task stops it by dying; a failure
// that nobody awaited is logged at that point. Main thread only.
template <class T> class [[nodiscard]] Task {
public:
    using promise_type = TaskDetail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : m_Handle(handle) {}
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool IsCompleted() const { return m_Handle && m_Handle.done(); }
    bool IsFaulted() const { return IsCompleted() && m_Handle.promise().exception; }
    bool IsCanceled() const {
        if (!IsFaulted())
            return false;
        try {
            std::rethrow_exception(m_Handle.promise().exception);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // The result of a finished task; rethrows its failure. Throws std::logic_error if unfinished.
    decltype(auto) GetResult() {
        if (!IsCompleted())
            throw std::logic_error("task has not finished");
        return TakeResult(m_Handle);
    }

    // Lets the coroutine run on without an owner. Its failure, if any, is logged exactly once.
    void Forget() {
        if (!m_Handle)
            return;
        Handle handle = std::exchange(m_Handle, {});
        if (handle.done()) {
            if (!handle.promise().observed)
                TaskDetail::ReportUnobserved(handle.promise().exception);
            handle.destroy();
            return;
        }
        handle.promise().detached = true;
        if (MainLoop* loop = MainLoop::Current())
            loop->Service<TaskScheduler>().AdoptDetached(handle);
    }

    class Awaiter {
    public:
        explicit Awaiter(Handle handle) : m_Handle(handle) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            // The awaiting frame is being destroyed while the child still runs: unhook it.
            if (m_Suspended && m_Handle && !m_Handle.done())
                m_Handle.promise().continuation = nullptr;
        }
        bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept {
            m_Suspended = true;
            m_Handle.promise().continuation = awaiting;
        }
        decltype(auto) await_resume() {
            m_Suspended = false;
            if (!m_Handle)
                throw std::logic_error("awaiting an empty task");
            return TakeResult(m_Handle);
        }

    private:
        Handle m_Handle;
        bool m_Suspended = false;
    };

    Awaiter operator co_await() & noexcept { return Awaiter(m_Handle); }
    Awaiter operator co_await() && noexcept { return Awaiter(m_Handle); }

private:
    static decltype(auto) TakeResult(Handle handle) {
        promise_type& promise = handle.promise();
        promise.observed = true;
        if (promise.exception)
            std::rethrow_exception(promise.exception);
        if constexpr (!std::is_void_v<T>)
            return T(std::move(*promise.value)); // a result is taken once: by the awaiter or GetResult()
    }

    void Release() {
        if (!m_Handle)
            return;
        if (m_Handle.done() && !m_Handle.promise().observed)
            TaskDetail::ReportUnobserved(m_Handle.promise().exception);
        m_Handle.destroy();
        m_Handle = {};
    }

    Handle m_Handle;
};

namespace TaskDetail {
template <class T> Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace TaskDetail

// An already finished Task<void>.
Task<void> CompletedTask();

// An already finished task with this result.
template <class T> Task<T> FromResult(T value) {
    co_return value;
}

} // namespace Engine
