#pragma once

#include "engine/task/OperationCanceledException.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CancellationTokenSource;

// A view of a cancellation source. A default-made token is never cancelled. Main thread only.
class CancellationToken {
public:
    CancellationToken() = default;

    bool CanBeCanceled() const { return m_State != nullptr; }
    bool IsCancellationRequested() const { return m_State && m_State->canceled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw OperationCanceledException();
    }

    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    struct State {
        bool canceled = false;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : m_State(std::move(state)) {}
    std::shared_ptr<State> m_State;
};

} // namespace Engine
