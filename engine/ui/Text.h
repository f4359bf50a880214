#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FontStyle { Normal, Bold };
inline std::span<const std::string_view> FieldEnumNames(FontStyle) {
    static constexpr std::string_view names[] = {"Normal", "Bold"};
    return names;
}

// A UTF-8 text in its rectangle: size, colour, alignment, wrapping, and (with rich text on)
// <color=#RRGGBB>, <size=N> and <b> markup. The renderer draws Layout(): runs of one style,
// each placed in the text's own space, laid out with the loop's FontMetrics.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    // The text without its markup.
    std::string PlainText() const;
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool rich);
    float LineSpacing() const { return m_LineSpacing; }

    std::vector<TextRun> Runs() const;
    // Laid out in the current rectangle; kept until the text, its settings, the rectangle's
    // size or the font measures change.
    const TextLayout& Layout() const;
    // The size the text wants: its widest line unwrapped, and that many lines' height.
    Vector2 PreferredSize() const;

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        Graphic::DeclareFields(fields);
        fields.Add("text", &Text::m_Text);
        fields.Add("font", &Text::m_Font);
        fields.Add("fontSize", &Text::m_FontSize);
        fields.Add("fontStyle", &Text::m_FontStyle);
        fields.Add("alignment", &Text::m_Alignment);
        fields.Add("horizontalOverflow", &Text::m_HorizontalOverflow);
        fields.Add("verticalOverflow", &Text::m_VerticalOverflow);
        fields.Add("richText", &Text::m_RichText);
        fields.Add("lineSpacing", &Text::m_LineSpacing);
    }

private:
    template <class T> void AssignSetting(T& member, T value);
    TextLayoutSettings Settings() const;

    std::string m_Text;
    std::string m_Font;
    float m_FontSize = 24;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_RichText = true;
    float m_LineSpacing = 1;

    struct Cache {
        std::uint64_t settings = 0;
        std::uint64_t metrics = 0;
        Rect area;
        Color color;
        TextLayout layout;
    };
    std::uint64_t m_SettingsVersion = 1;
    mutable Cache m_Cache;
};

} // namespace Engine
