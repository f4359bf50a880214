#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// DES in cipher-block chaining mode with PKCS #7 padding. A legacy cipher kept for the
// formats that need it; never use it to protect anything new.
class DesCbc {
public:
    static constexpr std::size_t BlockSize = 8;

    // Both must be exactly 8 bytes; a weak DES key throws CryptoError.
    DesCbc(std::string_view key, std::string_view iv);

    // Always adds 1 to 8 bytes of padding, so the result is a whole number of blocks.
    std::string Encrypt(std::string_view plain) const;
    // Throws CryptoError when the length is not whole blocks or the padding is wrong. A wrong
    // key is usually caught by the padding check, but about one time in 256 it is not.
    std::string Decrypt(std::string_view cipher) const;

private:
    std::array<std::uint8_t, BlockSize> m_Key;
    std::array<std::uint8_t, BlockSize> m_Iv;
};

} // namespace Engine
