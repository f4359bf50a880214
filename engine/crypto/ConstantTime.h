#pragma once

#include <string_view>

namespace Engine {

// Comparisons whose running time does not depend on where the inputs differ, for digests and
// tokens that an attacker could otherwise guess byte by byte.
class ConstantTime {
public:
    // Unequal lengths return false at once: the length of a digest is no secret.
    static bool Equals(std::string_view a, std::string_view b);
};

} // namespace Engine
