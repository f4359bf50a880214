/*
 * Measures text with the installed functions, or by estimate where none is set.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/ui/Utf8.h"

namespace Engine {

float FontMetrics::Width(std::string_view utf8, float fontSize, bool bold) const {
    if (m_Width)
        return m_Width(utf8, fontSize, bold);
    float ems = 0;
    // Utf8::Next moves `at` past the character it reads. At size 20, "Hi you" is 5 × 0.55 + 0.3 =
    // 3.05 ems, so 61 wide, or 64.05 in bold.
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, at);
        ems += Utf8::IsWide(c) ? 1.0f : c == U' ' ? 0.3f : 0.55f;
    }
    return ems * fontSize * (bold ? 1.05f : 1.0f);
}

float FontMetrics::LineHeight(float fontSize) const {
    return m_LineHeight ? m_LineHeight(fontSize) : fontSize * 1.2f;
}

void FontMetrics::SetMeasures(WidthMeasure width, HeightMeasure lineHeight) {
    m_Width = std::move(width);
    m_LineHeight = std::move(lineHeight);
    // Raised even when empty measures bring the estimates back, since cached layouts are outdated
    // then too.
    ++m_Version;
}

} // namespace Engine
