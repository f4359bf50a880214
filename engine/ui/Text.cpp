/*
 * Holds a text's settings and lays the text out on demand. Setters go through AssignSetting, which
 * raises a version number on a real change; Layout compares that number, the font metrics'
 * version, the rectangle and the colour with those of its cached result. PreferredSize runs the
 * same layout without limits and leaves the cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"

#include <limits>

namespace Engine {

template <class T> void Text::AssignSetting(T& member, T value) {
    // Every setting changes the layout, and the size the text asks of a layout group.
    if (Assign(member, std::move(value))) {
        // This counter starts at 1 and the cache's copy at 0, so the first Layout call always lays
        // out.
        ++m_SettingsVersion;
        LayoutChanged();
    }
}

void Text::SetText(std::string text) {
    AssignSetting(m_Text, std::move(text));
}
void Text::SetFont(std::string font) {
    AssignSetting(m_Font, std::move(font));
}
void Text::SetFontSize(float size) {
    AssignSetting(m_FontSize, size);
}
void Text::SetFontStyle(FontStyle style) {
    AssignSetting(m_FontStyle, style);
}
void Text::SetAlignment(TextAnchor alignment) {
    AssignSetting(m_Alignment, alignment);
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    AssignSetting(m_HorizontalOverflow, mode);
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    AssignSetting(m_VerticalOverflow, mode);
}
void Text::SetSupportRichText(bool rich) {
    AssignSetting(m_RichText, rich);
}

std::vector<TextRun> Text::Runs() const {
    const TextStyle base{GetColor(), m_FontSize, m_FontStyle == FontStyle::Bold};
    return ParseRichText(m_Text, base, m_RichText);
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs())
        plain += run.text;
    return plain;
}

TextLayoutSettings Text::Settings() const {
    return {m_Alignment, m_HorizontalOverflow, m_VerticalOverflow, m_LineSpacing};
}

const TextLayout& Text::Layout() const {
    const FontMetrics& metrics = GetWorld().Loop().Service<FontMetrics>();
    const Rect area = Transform().rect();
    // The colour is part of each run's style, so a colour change lays out again too.
    if (m_Cache.settings != m_SettingsVersion || m_Cache.metrics != metrics.Version() ||
        !(m_Cache.area == area) || !(m_Cache.color == GetColor())) {
        // The caller gets a reference to this cached layout, so a later call that lays out again
        // overwrites what it sees.
        m_Cache.layout = LayOutText(Runs(), area, Settings(), metrics, m_FontSize);
        m_Cache.settings = m_SettingsVersion;
        m_Cache.color = GetColor();
        m_Cache.metrics = metrics.Version();
        m_Cache.area = area;
    }
    return m_Cache.layout;
}

Vector2 Text::PreferredSize() const {
    const FontMetrics& metrics = GetWorld().Loop().Service<FontMetrics>();
    TextLayoutSettings settings = Settings();
    settings.horizontal = HorizontalWrapMode::Overflow;
    settings.vertical = VerticalWrapMode::Overflow;
    // With wrapping and truncation off, neither the huge width nor the zero height limits a line.
    // Run positions worked out from this area mean nothing, but only the size is kept.
    const Rect unlimited{0, 0, std::numeric_limits<float>::max() / 4, 0};
    return LayOutText(Runs(), unlimited, settings, metrics, m_FontSize).size;
}

} // namespace Engine
