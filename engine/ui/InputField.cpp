/*
 * Keeps the text of an input field, filters what is typed into it and tells listeners about
 * changes and the end of an edit. Typing and Backspace build a new string and hand it to SetText;
 * Set cleans it, stores it, refreshes the display and then notifies. Keyboard input counts only
 * between OnSelect and OnDeselect, which share m_Focused.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // A field disabled in the middle of an edit still ends it, so onEndEdit runs before the base
    // class shuts down.
    if (m_Focused)
        OnDeselect();
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = placeholder;
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit;
    // Runs the present text through Clean again, so a lower limit shortens it at once and
    // listeners hear of the cut.
    Set(m_Text, true);
}

// Judges one typed character against the text before it: a minus passes only as the first
// character, a point only while there is none. SetText does not come through here.
bool InputField::Accepts(char32_t c, std::string_view sofar) const {
    switch (m_ContentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return (c >= U'0' && c <= U'9') || (c == U'-' && sofar.empty());
    case ContentType::DecimalNumber:
        return (c >= U'0' && c <= U'9') || (c == U'-' && sofar.empty()) ||
               (c == U'.' && sofar.find('.') == std::string_view::npos);
    case ContentType::Alphanumeric:
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

std::string InputField::Clean(std::string_view text) const {
    std::string clean;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = Utf8::Next(text, at);
        if (c == U'\n' || c == U'\r')
            continue;
        // Counts decoded characters, not bytes, so a character of several bytes uses up one place
        // and is never cut in half.
        if (m_CharacterLimit > 0 && count >= static_cast<std::size_t>(m_CharacterLimit))
            break;
        clean += text.substr(start, at - start);
        ++count;
    }
    return clean;
}

void InputField::Set(std::string text, bool notify) {
    std::string clean = Clean(text);
    // Typing past the limit ends here: with limit 3, "abcd" is cut back to "abc", equal to the old
    // text, so no change is announced.
    if (clean == m_Text) {
        Show();
        return;
    }
    m_Text = std::move(clean);
    Show();
    if (notify)
        onValueChanged.Invoke(m_Text);
}

void InputField::Show() {
    if (Text* text = m_TextComponent.Get())
        text->SetText(m_Text);
    if (Graphic* placeholder = m_Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
}

void InputField::OnSelect() {
    if (IsInteractable())
        m_Focused = true;
}

void InputField::OnDeselect() {
    if (!m_Focused)
        return;
    // Cleared before the callback, so a listener that causes another OnDeselect does not get a
    // second onEndEdit.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!m_Focused)
        return;
    // Characters are checked against this growing copy, so a decimal field given "1.2.3" in one go
    // keeps "1.23". Listeners hear once for the whole input.
    std::string text = m_Text;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t c = Utf8::Next(utf8, at);
        if (Accepts(c, text))
            text += utf8.substr(start, at - start);
    }
    SetText(std::move(text));
}

void InputField::OnEditKey(EditKey key) {
    if (!m_Focused)
        return;
    if (key == EditKey::Backspace) {
        std::string text = m_Text;
        if (Utf8::PopBack(text))
            SetText(std::move(text));
        return;
    }
    // Submit: the edit ends by losing the keyboard.
    EventSystem& events = GetWorld().Loop().Service<EventSystem>();
    // If this object is not the selection, clearing the selection would not end its edit, so it is
    // ended directly.
    if (events.Selected() == &GetGameObject())
        events.SetSelected(nullptr);
    else
        OnDeselect();
}

} // namespace Engine
