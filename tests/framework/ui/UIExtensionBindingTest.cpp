/*
 * Checks the helpers that bind buttons and reactive values to UI. A click binding drops clicks
 * that come too soon after an accepted one and ends when its owner is destroyed. A text
 * subscription writes the current value at once and each later one until the returned object goes
 * out of scope. The fixture supplies one button, one owner and one label, and drives them with
 * simulated clicks and a virtual clock.
 */
#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIBase.h"

#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "tests/framework/support/UiFixture.h"

#include <vector>

namespace KorvoFramework::UI {
namespace {

class UIExtensionBindingTest : public Testing::UiFixture {
protected:
    UIExtensionBindingTest() {
        Engine::GameObject& canvas = MakeCanvas("Canvas")->GetGameObject();
        button = MakeElement(canvas, "Button")->AddComponent<Engine::Button>();
        // Off the canvas, so that neither takes the button's clicks.
        owner = Engine::GameObject::Create("Page")->AddComponent<UIBase>();
        text = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    }

    // Clicks `count` times, `apartSeconds` apart, and says how often the handler ran.
    int ClickApart(double apartSeconds, int count) {
        // The handler refers to this local while the binding lasts as long as `owner`, so a test
        // must not click the button again after this returns.
        int calls = 0;
        UIExtensionBinding::AddButtonClickListenner(
            button, [&calls] { ++calls; }, owner, 0.5);
        for (int i = 0; i < count; ++i) {
            // The first click comes without a wait, so `count` clicks have count - 1 gaps between
            // them. RunFor takes milliseconds, hence the factor 1000.
            if (i > 0)
                loop.RunFor(apartSeconds * 1000);
            events.Click(CentreOf(button->GetGameObject()));
        }
        return calls;
    }

    Engine::Button* button = nullptr;
    Engine::Component* owner = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(UIExtensionBindingTest, ClicksInsideTheSkipWindowAreDropped) {
    // The second click comes 0.3 seconds after the first, inside the 0.5 second window, so one
    // call remains of two.
    EXPECT_EQ(ClickApart(0.3, 2), 1);
}

TEST_F(UIExtensionBindingTest, ClicksFurtherApartThanTheSkipAllPass) {
    EXPECT_EQ(ClickApart(0.6, 2), 2);
}

TEST_F(UIExtensionBindingTest, TheSkipWindowIsRealTimeWhateverTheTimeScale) {
    // Game time stands still at scale 0. A window measured in it would never run out, and only the
    // first of the three clicks would count.
    Engine::Time::SetTimeScale(0);
    EXPECT_EQ(ClickApart(0.6, 3), 3);
    // The scale is static and would otherwise carry over into later tests.
    Engine::Time::SetTimeScale(1);
}

TEST_F(UIExtensionBindingTest, TheBindingEndsWithItsOwner) {
    int calls = 0;
    UIExtensionBinding::AddButtonClickListenner(
        button, [&calls] { ++calls; }, owner, 0.5);
    Engine::Destroy(owner->GetGameObject());
    events.Click(CentreOf(button->GetGameObject()));
    EXPECT_EQ(calls, 0);
    // The listener is taken off the button and not just silenced, so bindings of dead owners do
    // not pile up.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(UIExtensionBindingTest, ValuesShowInTheirStringFormSelectedOrFormatted) {
    Engine::IntReactiveProperty level(3);
    {
        // The subscription lives as long as this variable, and the surrounding braces end it
        // before the next one starts writing to the same label.
        auto plain = UIExtensionBinding::SubscribeToRichText(level, text);
        EXPECT_EQ(text->GetText(), "3") << "the current value shows at once";
        level.SetValue(12);
        EXPECT_EQ(text->GetText(), "12");
    }
    {
        // The level is still 12 from the block above, and the selector turns it into 12 + 1 = 13.
        auto selected = UIExtensionBinding::SubscribeToRichText(
            level, text, [](const int& value) { return "Lv." + std::to_string(value + 1); });
        EXPECT_EQ(text->GetText(), "Lv.13");
    }
    {
        // Each {0} in the pattern is replaced, not just the first.
        auto formatted =
            UIExtensionBinding::SubscribeToRichText(level, text, std::string("<b>{0}</b> of {0}"));
        EXPECT_EQ(text->GetText(), "<b>12</b> of 12");
    }
    {
        auto custom = UIExtensionBinding::SubscribeToRichTextFormat(
            level, text, [](const int& value) { return value > 10 ? "many" : "few"; });
        EXPECT_EQ(text->GetText(), "many");
    }
    // A live custom subscription would now write "few" and a plain one "1".
    level.SetValue(1);
    EXPECT_EQ(text->GetText(), "many") << "ended subscriptions no longer write";
}

TEST_F(UIExtensionBindingTest, StringFormsOfFloatsBoolsAndTexts) {
    EXPECT_EQ(UIExtensionBinding::ToText(1.5f), "1.5");
    EXPECT_EQ(UIExtensionBinding::ToText(0.05f), "0.05");
    EXPECT_EQ(UIExtensionBinding::ToText(100.0f), "100");
    EXPECT_EQ(UIExtensionBinding::ToText(true), "True");
    EXPECT_EQ(UIExtensionBinding::ToText(std::string("金币")), "金币");
    // There is a single value to insert, so {1} has no counterpart and stays as written.
    EXPECT_EQ(UIExtensionBinding::FormatWith("{0}/{0} {1}", "7"), "7/7 {1}");
}

TEST_F(UIExtensionBindingTest, AValueArrivingAfterTheTextIsGoneIsDropped) {
    Engine::FloatReactiveProperty cash(1);
    auto binding = UIExtensionBinding::SubscribeToRichText(cash, text);
    Engine::Destroy(text->GetGameObject());
    loop.RunFrame(); // the text's memory goes too
    // The subscription is still in scope and does hear the new value. It must notice that its
    // label is gone and not write to it.
    EXPECT_NO_THROW(cash.SetValue(2));
}

} // namespace
} // namespace KorvoFramework::UI
