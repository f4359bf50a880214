/*
 * Writes each byte as two digits, high half first, so 0x0A becomes "0a" and empty input gives
 * empty text.
 */
#include "engine/crypto/Hex.h"

namespace Engine {

std::string Hex::Encode(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

} // namespace Engine
