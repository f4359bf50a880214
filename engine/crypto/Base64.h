#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Base64 with the standard alphabet and padding (RFC 4648, section 4).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict: only the alphabet, the length a multiple of four, padding only at the end and
    // unused bits zero. Anything else (whitespace included) throws CryptoError, so a damaged
    // answer is never mistaken for a short one.
    static std::string Decode(std::string_view text);
};

} // namespace Engine
