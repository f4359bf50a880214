/*
 * Tests the button's press animation: a shrink to 0.9 over 0.2 s while held, then on release 0.1 s
 * up to 1.1 and 0.1 s back to 1. The tests send pointer events at the button's centre, run a known
 * number of 1/60 s frames and read the scale. The fixture puts an ordinary Button on the same
 * object and counts its clicks, to show that the animation leaves clicking alone.
 */
#include "framework/ui/ScaleableButton.h"

#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenRunner.h"
#include "tests/framework/support/UiFixture.h"

namespace KorvoFramework::UI {
namespace {

class ScaleableButtonTest : public Testing::UiFixture {
protected:
    ScaleableButtonTest() {
        Engine::GameObject* object = MakeElement(MakeCanvas("Canvas")->GetGameObject(), "Play");
        button = object->AddComponent<Engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        scaleable = object->AddComponent<ScaleableButton>();
    }
    float Scale() const { return scaleable->Transform().LocalScale().x; }

    Engine::Button* button = nullptr;
    ScaleableButton* scaleable = nullptr;
    int clicks = 0;
};

TEST_F(ScaleableButtonTest, ShrinksWhilePressedThenBouncesPastItsSizeAndBack) {
    const Engine::Vector2 at = CentreOf(button->GetGameObject());
    events.PointerDown(at);
    loop.RunFrames(6);
    // Six frames are half of the shrink, so the scale must lie strictly between its two ends.
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), 0.9f);
    loop.RunFrames(6); // 0.2 s
    EXPECT_FLOAT_EQ(Scale(), 0.9f);

    events.PointerUp(at);
    EXPECT_EQ(clicks, 1) << "the button itself still clicks";
    loop.RunFrames(6); // 0.1 s up
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    loop.RunFrames(6); // 0.1 s back
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ScaleableButtonTest, ALetGoMidwayStartsTheBounceFromWhereTheScaleStands) {
    const Engine::Vector2 at = CentreOf(button->GetGameObject());
    events.PointerDown(at);
    loop.RunFrames(3);
    const float midway = Scale();
    events.PointerUp(at);
    // No frame has run since the release, so letting go must not itself move the scale. The rise
    // to 1.1 still takes its six frames from this point.
    EXPECT_FLOAT_EQ(Scale(), midway) << "the shrink stopped where it stood, not at its end";
    loop.RunFrames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    loop.RunFrames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ScaleableButtonTest, AButtonThatCannotBePressedKeepsItsScale) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
    };
    const Engine::Vector2 at = CentreOf(button->GetGameObject());
    // Both switches are set on each round, so the second case also undoes what the first turned
    // off.
    for (const Case& c : {Case{"not interactable", false, true}, Case{"disabled", true, false}}) {
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        events.PointerDown(at);
        loop.RunFrames(20);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << c.name;
        events.PointerUp(at);
        // The release is followed by frames as well, since a bounce without a press before it
        // would also be wrong. Twenty frames outlast both the shrink and the bounce.
        loop.RunFrames(20);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << c.name;
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScaleableButtonTest, DestroyingThePressedButtonKillsItsTweenAtOnce) {
    events.PointerDown(CentreOf(button->GetGameObject()));
    loop.RunFrames(2);
    // The address is taken before the button is destroyed and serves afterwards just as the key to
    // its tweens.
    const Engine::RectTransform* transform = &button->Transform();
    Engine::Destroy(button->GetGameObject());
    // Kill is asked before any further frame runs, so a count of 0 means that destroying the
    // button had already stopped the shrink.
    EXPECT_EQ(Engine::TweenRunner::Current().Kill(transform), 0) << "no tween of the button is left running";
    loop.RunFrames(20);
}

} // namespace
} // namespace KorvoFramework::UI
