/*
 * Encrypts and decrypts byte strings with nettle's DES in CBC mode. The constructor checks the key
 * and IV and keeps just their bytes. Each call then rebuilds the key schedule and works on its own
 * copy of the IV, so calls do not depend on one another.
 */
#include "engine/crypto/DesCbc.h"

#include "engine/crypto/CryptoError.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

std::array<std::uint8_t, DesCbc::BlockSize> Block(std::string_view bytes, const char* what) {
    if (bytes.size() != DesCbc::BlockSize) {
        throw CryptoError(std::string("DES ") + what + " must be 8 bytes");
    }
    std::array<std::uint8_t, DesCbc::BlockSize> block;
    std::memcpy(block.data(), bytes.data(), block.size());
    return block;
}

des_ctx Schedule(const std::array<std::uint8_t, DesCbc::BlockSize>& key) {
    des_ctx context;
    if (!des_set_key(&context, key.data())) {
        throw CryptoError("DES key is weak");
    }
    return context;
}

} // namespace

DesCbc::DesCbc(std::string_view key, std::string_view iv) : m_Key(Block(key, "key")), m_Iv(Block(iv, "IV")) {
    // The schedule itself is dropped; the call makes a weak key throw on construction rather than
    // at the first use.
    Schedule(m_Key);
}

std::string DesCbc::Encrypt(std::string_view plain) const {
    des_ctx context = Schedule(m_Key);
    // Ranges from 1 to 8: 5 bytes of text get three bytes of value 3, and 8 bytes get a whole
    // block of eights, so Decrypt() always finds a length in the last byte.
    const std::size_t padding = BlockSize - plain.size() % BlockSize;
    std::string padded(plain);
    padded.append(padding, static_cast<char>(padding));
    std::string cipher(padded.size(), '\0');
    // cbc_encrypt advances the IV in place, so every call starts from a copy.
    std::array<std::uint8_t, BlockSize> iv = m_Iv;
    cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), BlockSize, iv.data(),
                padded.size(), reinterpret_cast<std::uint8_t*>(cipher.data()),
                reinterpret_cast<const std::uint8_t*>(padded.data()));
    return cipher;
}

std::string DesCbc::Decrypt(std::string_view cipher) const {
    // Encrypt() yields at least one block even for empty text, and the read of the last byte below
    // needs one.
    if (cipher.empty() || cipher.size() % BlockSize != 0) {
        throw CryptoError("DES cipher text is not a whole number of blocks");
    }
    des_ctx context = Schedule(m_Key);
    std::string plain(cipher.size(), '\0');
    std::array<std::uint8_t, BlockSize> iv = m_Iv;
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), BlockSize, iv.data(),
                cipher.size(), reinterpret_cast<std::uint8_t*>(plain.data()),
                reinterpret_cast<const std::uint8_t*>(cipher.data()));
    const auto padding = static_cast<unsigned char>(plain.back());
    const bool padLengthOk = padding >= 1 && padding <= BlockSize;
    // The range is tested first, since a larger value could put the start of the padding before
    // the start of the text. At most 8 always fits, as there is at least one block.
    if (!padLengthOk || !std::all_of(plain.end() - padding, plain.end(), [padding](char c) {
            return static_cast<unsigned char>(c) == padding;
        })) {
        throw CryptoError("DES padding is invalid");
    }
    plain.resize(plain.size() - padding);
    return plain;
}

} // namespace Engine
