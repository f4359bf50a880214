#include "engine/crypto/Md5.h"

#include "engine/crypto/Hex.h"

#include <nettle/md5.h>

namespace Engine {

std::string Md5::HexDigest(std::string_view text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

} // namespace Engine
