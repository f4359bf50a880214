/*
 * Checks a text by decoding it one sequence at a time: the lead byte gives the length, the
 * following bytes supply six bits each, and the finished code point is tested for range. The first
 * bad sequence ends the check; an empty text passes.
 */
#include "protocol/Utf8Check.h"

#include <cstddef>

namespace Tesselle::Protocol {

namespace {

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

bool Utf8Check::IsWellFormed(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // Reached by a continuation byte with no lead before it, and by 0xF8 to 0xFF.
            return false;
        }
        // Checked before the following bytes are read, which keeps the loop below inside the text.
        if (text.size() - at < length)
            return false;
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (!IsContinuationByte(byte))
                return false;
            // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length: C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < shortest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

} // namespace Tesselle::Protocol
