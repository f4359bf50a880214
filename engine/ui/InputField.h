#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Text;

// Which characters typing may add. IntegerNumber: digits and a leading minus; DecimalNumber:
// also one point; Alphanumeric: ASCII letters and digits.
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
inline std::span<const std::string_view> FieldEnumNames(ContentType) {
    static constexpr std::string_view names[] = {"Standard", "IntegerNumber", "DecimalNumber",
                                                 "Alphanumeric"};
    return names;
}

// A one-line text input. A press on it gives it the keyboard (the event system's selection);
// typing adds at the end, Backspace takes the last character, Submit or a press elsewhere
// ends the edit. onValueChanged runs on every change of the text, onEndEdit once when an
// edit ends. Line breaks never enter the text; `characterLimit` (0: none) counts characters.
// It shows its text in `textComponent`, and `placeholder` while the text is empty.
class InputField : public Selectable, public ISelectHandler, public ITextInputHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType type) { m_ContentType = type; }
    bool IsFocused() const { return m_Focused; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;

    static void DeclareFields(FieldList<InputField>& fields) {
        Selectable::DeclareFields(fields);
        fields.Add("text", &InputField::m_Text);
        fields.Add("characterLimit", &InputField::m_CharacterLimit);
        fields.Add("contentType", &InputField::m_ContentType);
        fields.Add("textComponent", &InputField::m_TextComponent);
        fields.Add("placeholder", &InputField::m_Placeholder);
        fields.Add("onValueChanged", &InputField::onValueChanged);
        fields.Add("onEndEdit", &InputField::onEndEdit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    // The text cut to what may be typed here: no line breaks, within the limit.
    std::string Clean(std::string_view text) const;
    bool Accepts(char32_t c, std::string_view sofar) const;
    void Show();

    std::string m_Text;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    bool m_Focused = false;
};

} // namespace Engine
