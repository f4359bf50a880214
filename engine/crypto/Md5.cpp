/*
 * Hands nettle's MD5 description to HashDigest, which makes the hex text.
 */
#include "engine/crypto/Md5.h"

#include "engine/crypto/HashDigest.h"

#include <nettle/nettle-meta.h>

namespace Engine {

std::string Md5::HexDigest(std::string_view text) {
    return HashDigest::Hex(nettle_md5, text);
}

} // namespace Engine
