#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How a stretch of text looks.
struct TextStyle {
    Color color;
    float fontSize = 24;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits a text into runs of one style. With `rich`, the markup <color=#RRGGBB> (or
// #RRGGBBAA), <size=N> and <b>, each closed by </color>, </size> and </b>, changes the style
// of what it encloses; tags nest. Anything that is not such a tag, and a closing tag with no
// opening one, is shown as it is written. Adjacent runs always differ in style.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich);

} // namespace Engine
