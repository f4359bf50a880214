#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Lower-case hexadecimal text of raw bytes.
class Hex {
public:
    static std::string Encode(std::string_view bytes);
};

} // namespace Engine
