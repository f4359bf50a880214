#include "engine/crypto/Base64.h"

#include "engine/crypto/CryptoError.h"

#include <nettle/base64.h>

namespace Engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// nettle's decoder skips whitespace and accepts non-zero unused bits; we want neither.
void CheckShape(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw CryptoError("Base64 text length is not a multiple of 4");
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsAlphabet(text[i])) {
            throw CryptoError("Base64 text has an invalid character at " + std::to_string(i));
        }
    }
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(reinterpret_cast<char*>(text.data()), bytes.size(),
                      reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return text;
}

std::string Base64::Decode(std::string_view text) {
    CheckShape(text);
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = bytes.size();
    if (!base64_decode_update(&context, &length, reinterpret_cast<std::uint8_t*>(bytes.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&context)) {
        throw CryptoError("Base64 text is malformed");
    }
    bytes.resize(length);
    // Non-canonical text ("QR==" for "A") decodes, but two texts for one value would let a
    // signed answer be altered without changing its meaning; re-encoding catches it.
    if (Encode(bytes) != text) {
        throw CryptoError("Base64 text has non-zero unused bits");
    }
    return bytes;
}

} // namespace Engine
