/*
 * Checks how a text field takes typed input and reports it. A click gives a field the keyboard,
 * typing and keys then go to the focused field, and the fixture's listeners collect change and
 * end-of-edit reports in two lists. A second field gives the tests somewhere else to press.
 */
#include "UiScene.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

class InputFieldTest : public UiScene {
protected:
    InputFieldTest() {
        field = MakeWidget<InputField>(canvas->GetGameObject(), "InviteCodeInputField", {0, 0}, {400, 80});
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        // At y = 300 and 80 high it does not overlap the first field, which spans y from -40 to
        // 40.
        MakeWidget<InputField>(canvas->GetGameObject(), "Other", {0, 300}, {400, 80});
    }

    Canvas* canvas = MakeCanvas("Canvas");
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEachChangeIsReported) {
    events.TypeText("ignored");
    EXPECT_TRUE(changes.empty());
    events.Click(Screen({0, 0}));
    EXPECT_TRUE(field->IsFocused());
    events.TypeText("AB");
    // This character takes several bytes in UTF-8, yet one Backspace has to remove it whole.
    events.TypeText("元");
    events.PressKey(EditKey::Backspace);
    EXPECT_EQ(field->GetText(), "AB");
    // Reports come per TypeText call, not per character: "AB" arrives once.
    EXPECT_EQ(changes, (std::vector<std::string>{"AB", "AB元", "AB"}));
}

TEST_F(InputFieldTest, AnEditEndsOnceBySubmitOrByAPressElsewhere) {
    events.Click(Screen({0, 0}));
    events.TypeText("42");
    events.PressKey(EditKey::Submit);
    EXPECT_FALSE(field->IsFocused());
    // The edit is already over, so this press must not report it a second time.
    events.Click(Screen({0, 300}));
    EXPECT_EQ(ends, std::vector<std::string>{"42"});

    events.Click(Screen({0, 0}));
    // The field kept "42" from the first edit, so the 7 is added after it.
    events.TypeText("7");
    events.Click(Screen({0, 300})); // the other field takes the keyboard
    EXPECT_EQ(ends, (std::vector<std::string>{"42", "427"}));
}

TEST_F(InputFieldTest, OneLineWithinTheLimitAndTheContentType) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* result;
    };
    // A limit of 0 means none, and a limit counts characters, not bytes. An integer keeps a
    // leading minus but drops a later one, and a decimal drops its second point: 3.1.4 becomes
    // 3.14.
    const Case cases[] = {
        {ContentType::Standard, 0, "two\nlines\r", "twolines"},
        {ContentType::Standard, 3, "一二三四", "一二三"},
        {ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {ContentType::Alphanumeric, 0, "ab-c_1 2", "abc12"},
    };
    for (const Case& c : cases) {
        // The cases share one field, so the previous text is cleared before the new type and limit
        // are set.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        events.Click(Screen({0, 0}));
        events.TypeText(c.typed);
        EXPECT_EQ(field->GetText(), c.result) << c.typed;
    }
}

TEST_F(InputFieldTest, ShowsItsTextOrItsPlaceholder) {
    Text* text = MakeElement(field->GetGameObject(), "Text", {}, {400, 80})->AddComponent<Text>();
    Text* placeholder =
        MakeElement(field->GetGameObject(), "Placeholder", {}, {400, 80})->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    EXPECT_TRUE(placeholder->Enabled());
    // Setting text from code updates both components at once, without focus or a frame.
    field->SetText("ABC123");
    EXPECT_EQ(text->GetText(), "ABC123");
    EXPECT_FALSE(placeholder->Enabled());
    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
}

} // namespace
} // namespace Engine
