/*
 * Hands nettle's SHA-256 description to HashDigest, which makes the hex text.
 */
#include "engine/crypto/Sha256.h"

#include "engine/crypto/HashDigest.h"

#include <nettle/nettle-meta.h>

namespace Engine {

std::string Sha256::HexDigest(std::string_view text) {
    return HashDigest::Hex(nettle_sha256, text);
}

} // namespace Engine
