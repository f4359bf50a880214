#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RichText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FontMetrics;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
inline std::span<const std::string_view> FieldEnumNames(TextAnchor) {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

// Wrap breaks lines at spaces (and after wide characters) to fit the width; Overflow never.
enum class HorizontalWrapMode { Wrap, Overflow };
inline std::span<const std::string_view> FieldEnumNames(HorizontalWrapMode) {
    static constexpr std::string_view names[] = {"Wrap", "Overflow"};
    return names;
}

// Truncate drops the lines that do not fit the height; Overflow keeps them.
enum class VerticalWrapMode { Truncate, Overflow };
inline std::span<const std::string_view> FieldEnumNames(VerticalWrapMode) {
    static constexpr std::string_view names[] = {"Truncate", "Overflow"};
    return names;
}

// A run of one style placed on one line: what the renderer draws with one font.
struct PlacedRun {
    std::string text;
    TextStyle style;
    // The top-left corner of the run's line box, in the text's own space (y upward).
    Vector2 position;
    float width = 0;
    float lineHeight = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    std::size_t lineCount = 0;
    // The size of the block of lines.
    Vector2 size;
};

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
};

// Lays runs out in `area` line by line. A word wider than the area stays whole on its line.
TextLayout LayOutText(const std::vector<TextRun>& runs, Rect area, const TextLayoutSettings& settings,
                      const FontMetrics& metrics, float emptyLineSize);

} // namespace Engine
