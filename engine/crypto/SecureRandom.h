#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Bytes from the operating system's cryptographic random source, for tokens, secrets and codes.
class SecureRandom {
public:
    // Throws std::system_error when the source fails; never falls back to a weaker generator.
    static std::string Bytes(std::size_t count);
    // `count` characters of A-Z, a-z and 0-9, uniformly drawn.
    static std::string Alphanumeric(std::size_t count);
    // `count` characters drawn uniformly from `alphabet` (at most 256 characters).
    static std::string FromAlphabet(std::size_t count, std::string_view alphabet);
};

} // namespace Engine
