#pragma once

#include <string>
#include <string_view>

namespace Engine {

// SHA-256 (FIPS 180-4), for identifiers derived from secrets (stored token hashes).
class Sha256 {
public:
    // The digest of the text's bytes as 64 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view text);
};

} // namespace Engine
