#pragma once

#include <string>
#include <string_view>

struct nettle_hash;

namespace Engine {

// The digest of the text's bytes under one of nettle's hash algorithms, as lower-case hex.
// Shared by Md5 and Sha256.
class HashDigest {
public:
    static std::string Hex(const nettle_hash& algorithm, std::string_view text);
};

} // namespace Engine
