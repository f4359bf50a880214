#include "engine/crypto/Sha256.h"

#include "engine/crypto/Hex.h"

#include <nettle/sha2.h>

namespace Engine {

std::string Sha256::HexDigest(std::string_view text) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

} // namespace Engine
