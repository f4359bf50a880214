#pragma once

#include <stdexcept>

namespace Engine {

// Ends a wait whose cancellation token was cancelled. Forget() does not log it: a cancelled
// task was stopped on purpose.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("the operation was canceled") {}
};

} // namespace Engine
