#pragma once

#include "engine/task/CancellationToken.h"

namespace Engine {

// Cancels the waits that were given its token: they end with OperationCanceledException
// at the next poll. Main thread only.
class CancellationTokenSource {
public:
    CancellationTokenSource() : m_State(std::make_shared<CancellationToken::State>()) {}

    CancellationToken Token() const { return CancellationToken(m_State); }
    bool IsCancellationRequested() const { return m_State->canceled; }

    void Cancel() { m_State->canceled = true; }

private:
    std::shared_ptr<CancellationToken::State> m_State;
};

} // namespace Engine
