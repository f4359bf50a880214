#pragma once

#include "engine/core/MainLoop.h"
#include "engine/task/Task.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// A task finished by hand: TrySetResult / TrySetException / TrySetCanceled complete it once
// (later calls return false). Waiters resume synchronously inside the Try call, in the order
// they started waiting. Called from another thread, the completion is posted to the main loop
// that made the source.
template <class T = void> class TaskCompletionSource {
    struct State;

public:
    TaskCompletionSource() : m_State(std::make_shared<State>()) { m_State->loop = MainLoop::Current(); }

    // A new task that finishes when the source does; may be called any number of times.
    Task<T> GetTask() const { return Wait(m_State); }

    bool IsCompleted() const { return m_State->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return Complete([value = std::move(value)](State& s) mutable { s.value.emplace(std::move(value)); });
    }
    bool TrySetResult() requires std::is_void_v<T> {
        return Complete([](State&) {});
    }
    bool TrySetException(std::exception_ptr error) {
        return Complete([error](State& s) { s.error = error; });
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        MainLoop* loop = nullptr;
        bool done = false;
        bool completing = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : m_State(std::move(state)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (m_Handle)
                std::erase(m_State->waiters, m_Handle);
        }
        bool await_ready() const noexcept { return m_State->done; }
        void await_suspend(std::coroutine_handle<> handle) {
            m_Handle = handle;
            m_State->waiters.push_back(handle);
        }
        void await_resume() {
            m_Handle = {};
            if (m_State->error)
                std::rethrow_exception(m_State->error);
        }

    private:
        std::shared_ptr<State> m_State;
        std::coroutine_handle<> m_Handle;
    };

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(state);
        if constexpr (!std::is_void_v<T>)
            co_return *state->value;
    }

    template <class Fill> bool Complete(Fill fill) {
        MainLoop* loop = m_State->loop;
        if (loop && !loop->IsMainThread()) {
            // The state is shared, so the posted work keeps it alive; the result is decided there.
            std::shared_ptr<State> state = m_State;
            loop->Post([state, fill]() mutable { Finish(*state, fill); });
            return true;
        }
        return Finish(*m_State, fill);
    }

    template <class Fill> static bool Finish(State& state, Fill& fill) {
        if (state.done)
            return false;
        fill(state);
        state.done = true;
        // Resume one at a time: a resumed waiter may destroy other waiting frames (unhooking them).
        while (!state.waiters.empty()) {
            std::coroutine_handle<> next = state.waiters.front();
            state.waiters.erase(state.waiters.begin());
            next.resume();
        }
        return true;
    }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
