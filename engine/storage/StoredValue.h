#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

// What one key of the device store holds: a 32-bit int, a 32-bit float or a string.
using StoredValue = std::variant<std::int32_t, float, std::string>;

} // namespace Engine
