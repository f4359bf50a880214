#pragma once

#include <string>
#include <string_view>

namespace Engine {

// MD5 (RFC 1321). Used to sign game API requests, not to protect secrets.
class Md5 {
public:
    // The digest of the text's bytes (UTF-8 as given) as 32 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view text);
};

} // namespace Engine
