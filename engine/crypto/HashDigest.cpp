#include "engine/crypto/HashDigest.h"

#include "engine/crypto/Hex.h"

#include <nettle/nettle-meta.h>

#include <vector>

namespace Engine {

std::string HashDigest::Hex(const nettle_hash& algorithm, std::string_view text) {
    // operator new aligns for any scalar, which is all a nettle context holds.
    std::vector<std::uint8_t> context(algorithm.context_size);
    std::string digest(algorithm.digest_size, '\0');
    algorithm.init(context.data());
    algorithm.update(context.data(), text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    algorithm.digest(context.data(), digest.size(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return Engine::Hex::Encode(digest);
}

} // namespace Engine
