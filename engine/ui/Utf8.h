#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// The code point that starts at `at`, moving `at` past it. A malformed byte reads as U+FFFD
// and moves one byte, so that bad text still comes out (as replacement marks), never a loop.
char32_t Next(std::string_view text, std::size_t& at);
std::size_t CodepointCount(std::string_view text);
// Drops the last code point; false when the text is empty.
bool PopBack(std::string& text);
// The first `count` code points.
std::string_view Prefix(std::string_view text, std::size_t count);
// Ideographs, kana, Hangul and full-width forms: as wide as they are tall, and a text may
// break a line after any of them.
bool IsWide(char32_t codepoint);

} // namespace Engine::Utf8
