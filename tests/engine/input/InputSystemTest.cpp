/*
 * Feeds hand-built SDL events straight into InputSystem::Handle and checks what the UI objects
 * report back. The fixture builds a canvas with a button and an input field, and their listeners
 * record into clicks and ended, which the tests then read. One frame runs before the first event.
 * SDL counts y from the top while the UI's screen points count it from the bottom, so expected
 * positions are turned over against the 640 pixel height.
 */
#include "engine/input/InputSystem.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h" // before InputField.h, whose fields need the whole Text
#include "tests/engine/render/PlaceRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// A 360 × 640 offscreen target: half the reference size, so one canvas unit is half a pixel
// and window points are pixels. The button covers canvas (100..300, 100..200): pixels
// x 50..150 and, counted from the top as SDL does, y 540..590.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        renderer.Open({RenderTargetKind::Offscreen, 360, 640});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        button = Place(*canvas, "Button", {100, 100, 200, 100})->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // Covers canvas (100..500, 400..500): pixels x 50..250 and, from the top, y 390..440.
        field = Place(*canvas, "Field", {100, 400, 400, 100})->AddComponent<InputField>();
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        loop.RunFrame();
    }

    static GameObject* Place(GameObject& parent, const std::string& name, Rect rect) {
        GameObject* object = GameObject::Create(name, &parent);
        PlaceRect(object->Transform(), rect);
        object->AddComponent<Image>();
        return object;
    }

    // SDL_Event is a union, so a motion and a button event must fill different members. Every type
    // but motion is treated as the left button.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            event.button.which = which;
        }
        return event;
    }
    // SDL gives finger positions as fractions of the window, not pixels, with y again running
    // down.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Typed(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds a fixed-size array, so the copy is bounded: longer text would be cut,
        // but still end in a zero.
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        return event;
    }
    void Click(int x, int y) {
        input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        input.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
    }

    // Must stay the first member: the two references below are taken from it during construction,
    // in declaration order.
    MainLoop loop{ClockKind::Virtual};
    Renderer& renderer = loop.Service<Renderer>();
    InputSystem& input = loop.Service<InputSystem>();
    Button* button = nullptr;
    InputField* field = nullptr;
    int clicks = 0;
    std::vector<std::string> ended;
};

TEST_F(InputSystemTest, AMouseClickReachesWhatIsDrawnUnderIt) {
    struct Case {
        const char* name;
        int x, y;
        int clicks;
    };
    // The button's top-left pixel corner is (50, 540), so the second case lies 2 pixels inside it
    // and the next two 5 pixels outside, one per axis.
    const Case cases[] = {
        {"inside", 100, 565, 1},
        {"near the top-left corner", 52, 542, 1},
        {"left of it", 45, 565, 0},
        {"above it", 100, 535, 0},
        // Where the button would be if y were not turned over.
        {"mirrored", 100, 75, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Click(c.x, c.y);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    // 640 - 565 = 75, while x is unchanged.
    EXPECT_EQ(input.WindowToScreen({100, 565}), Vector2(100, 75));
}

TEST_F(InputSystemTest, AFingerTapsOnceEvenThoughSdlAlsoReportsItAsAMouse) {
    // Fractions of the window: (100, 565) of 360 × 640.
    const float x = 100.0f / 360, y = 565.0f / 640;
    // One tap arrives as two press and release pairs, interleaved. The mouse pair carries
    // SDL_TOUCH_MOUSEID, which tells it from a real mouse.
    input.Handle(Finger(SDL_FINGERDOWN, 7, x, y));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 565, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERUP, 7, x, y));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 565, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 1);

    // A second finger that lifts elsewhere does not click; an unknown finger's lift is ignored.
    input.Handle(Finger(SDL_FINGERDOWN, 8, x, y));
    // Finger 9 never went down, so its lift over the button must not complete finger 8's press.
    // Finger 8 then lifts at pixel (324, 64), far from the button.
    input.Handle(Finger(SDL_FINGERUP, 9, x, y));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
    EXPECT_EQ(clicks, 1);
}

// Follows where a drag on the button's object goes, in screen points.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begun; }
    void OnDrag(PointerEventData& event) override { positions.push_back(event.position); }
    int begun = 0;
    std::vector<Vector2> positions;
};

TEST_F(InputSystemTest, MovingAPressedMouseDragsAndTheClickIsCancelled) {
    // Sits on the same object as the Button, so a single press is a candidate for both a click and
    // a drag.
    auto* drag = button->GetGameObject().AddComponent<DragRecorder>();
    // Moving without a press is only hovering.
    input.Handle(Mouse(SDL_MOUSEMOTION, 100, 500));
    EXPECT_EQ(drag->begun, 0);

    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 565));
    input.Handle(Mouse(SDL_MOUSEMOTION, 100, 500));
    input.Handle(Mouse(SDL_MOUSEMOTION, 120, 480));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 480));
    EXPECT_EQ(drag->begun, 1);
    // Turned over, 640 - 500 = 140 and 640 - 480 = 160. The first motion both begins the drag and
    // is reported as a drag position, so two motions give two entries but one begin.
    EXPECT_EQ(drag->positions, (std::vector<Vector2>{{100, 140}, {120, 160}}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputSystemTest, TypingGoesToTheInputFieldThatWasPressed) {
    input.Handle(Typed("x"));
    EXPECT_EQ(field->GetText(), "") << "no field has the keyboard yet";
    // The middle of the field, whose pixels are x 50..250 and y 390..440.
    Click(150, 415);
    ASSERT_TRUE(field->IsFocused());
    input.Handle(Typed("邀请"));
    input.Handle(Typed("码: A"));
    EXPECT_EQ(field->GetText(), "邀请码: A");
    // The first backspace removes the "A" and the second the space before it.
    input.Handle(Key(SDLK_BACKSPACE));
    input.Handle(Key(SDLK_BACKSPACE));
    EXPECT_EQ(field->GetText(), "邀请码:");
    input.Handle(Key(SDLK_RETURN));
    // Return reports the finished text once; the typing and deleting before it reported nothing.
    EXPECT_EQ(ended, (std::vector<std::string>{"邀请码:"}));
}

TEST_F(InputSystemTest, TheWindowsCloseButtonQuitsAndUncoveringItDrawsAgain) {
    // Frames in which nothing changed are not drawn. The three idle frames prove that first, so
    // the one extra drawn frame below must come from the exposed event.
    const std::int64_t drawn = renderer.DrawnFrames();
    loop.RunFrames(3);
    ASSERT_EQ(renderer.DrawnFrames(), drawn);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    input.Handle(exposed);
    loop.RunFrame();
    EXPECT_EQ(renderer.DrawnFrames(), drawn + 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    // The request is visible as soon as Handle returns, with no further frame run.
    EXPECT_TRUE(loop.QuitRequested());
}

} // namespace
} // namespace Engine
