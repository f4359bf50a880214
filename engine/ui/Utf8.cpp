/*
 * Walks UTF-8 text by code point. CodepointCount and Prefix step forward through Next, so they
 * agree on how malformed bytes count, while PopBack scans backwards by itself.
 */
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {

// `at` must be below text.size(), since the lead byte is read without a check.
char32_t Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask strips the length marker: for C3 A9 the length is 2, 0xC3 & 0x1F gives 3, and (3 <<
    // 6) | 0x29 gives 0xE9.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += length;
    return codepoint;
}

std::size_t CodepointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        Next(text, at);
    return count;
}

bool PopBack(std::string& text) {
    if (text.empty())
        return false;
    std::size_t at = text.size() - 1;
    // Back over continuation bytes to the lead byte (at most three of them).
    while (at > 0 && text.size() - at < 4 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
    return true;
}

// Returns a view into the caller's buffer, which must outlive it; a count past the end gives the
// whole text.
std::string_view Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i)
        Next(text, at);
    return text.substr(0, at);
}

// The ranges include both ends; 0xFF60 stops short of the half-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace Engine::Utf8
