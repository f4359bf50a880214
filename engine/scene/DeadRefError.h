#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Thrown when code uses a Ref whose object has been destroyed (or that never pointed at one).
// Test a Ref with `if (ref)` before using it when the object may be gone.
class DeadRefError : public std::logic_error {
public:
    explicit DeadRefError(const std::string& what) : std::logic_error(what) {}
};

} // namespace Engine
