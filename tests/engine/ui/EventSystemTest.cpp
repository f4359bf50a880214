/*
 * Checks how pointer input finds its target and what that target then receives. Clicks go in as
 * screen points; the topmost hit is decided by sorting layer, then sorting order, then place in
 * the hierarchy, and the event climbs from there to an object with a handler. Click counters and
 * the probe's log record the outcome. Press, move and release are separate calls where a test has
 * to do something in between.
 */
#include "UiScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Records which handlers it receives, for the bubbling and drag cases.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // Calls are appended as they arrive, so comparing with an expected list also checks their
    // sequence.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& event) override {
        // delta is the movement since the previous pointer position, not since the press. The cast
        // drops the fraction, which gives entries such as "drag 26".
        log.push_back("drag " + std::to_string(int(event.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public UiScene {
protected:
    // Counts the clicks each button receives.
    Button* CountedButton(GameObject& parent, const std::string& name, int& clicks, Vector2 at = {},
                          Vector2 size = {200, 100}) {
        Button* button = MakeWidget<Button>(parent, name, at, size);
        // The listener keeps a reference to the caller's counter, so the counter has to live as
        // long as a click can still reach the button.
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, AClickOverOverlappingButtonsReachesOnlyTheTopOne) {
    struct Case {
        const char* name;
        // The canvas made first (earlier in the hierarchy) and the one made after it.
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        bool firstOnTop;
    };
    // In the second row an order of 50 on Default still loses to 0 on Window, because order counts
    // only between canvases on the same layer.
    const Case cases[] = {
        {"a higher sorting layer beats a later place in the hierarchy", "Popup", 0, "Default", 0, true},
        {"a higher sorting layer beats a higher sorting order", "Window", 0, "Default", 50, true},
        {"on one layer the higher sorting order wins", "Default", 5, "Default", 1, true},
        {"on one layer and order the later canvas wins", "Window", 0, "Window", 0, false},
    };
    for (const Case& c : cases) {
        Canvas* first = MakeCanvas("First", c.firstLayer, c.firstOrder);
        Canvas* second = MakeCanvas("Second", c.secondLayer, c.secondOrder);
        int firstClicks = 0, secondClicks = 0;
        // Shifted by 10 units in opposite directions, the 200 × 100 buttons span x from -90 to 110
        // and from -110 to 90, so both cover the click at the centre.
        CountedButton(first->GetGameObject(), "FirstButton", firstClicks, {10, 10});
        CountedButton(second->GetGameObject(), "SecondButton", secondClicks, {-10, -10});

        events.Click(Screen({0, 0}));
        EXPECT_EQ(firstClicks, c.firstOnTop ? 1 : 0) << c.name;
        EXPECT_EQ(secondClicks, c.firstOnTop ? 0 : 1) << c.name;
        // Left in place, these canvases would compete for the next case's click, and their
        // listeners refer to counters that end with this iteration.
        Destroy(first->GetGameObject());
        Destroy(second->GetGameObject());
    }
}

TEST_F(EventSystemTest, InsideACanvasTheLaterSiblingIsOnTopAndAPointOutsideHitsNothing) {
    Canvas* canvas = MakeCanvas("Canvas");
    int under = 0, over = 0;
    // Under spans x from -150 to 150 and Over from 0 to 200: a click at 50 is on both, one at -120
    // on Under alone.
    CountedButton(canvas->GetGameObject(), "Under", under, {0, 0}, {300, 300});
    Button* top = CountedButton(canvas->GetGameObject(), "Over", over, {100, 0}, {200, 200});
    events.Click(Screen({50, 0}));
    events.Click(Screen({-120, 0}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    // The first sibling is drawn first and so lies beneath the later ones.
    top->Transform().SetAsFirstSibling();
    events.Click(Screen({50, 0}));
    EXPECT_EQ(under, 2) << "moved under its sibling, it is covered";
    EXPECT_EQ(events.Raycast(Screen({300, 500})), nullptr);
}

TEST_F(EventSystemTest, AnInactiveCanvasReceivesNoInput) {
    Canvas* low = MakeCanvas("Low", "Default");
    Canvas* high = MakeCanvas("High", "Popup");
    int lowClicks = 0, highClicks = 0;
    CountedButton(low->GetGameObject(), "LowButton", lowClicks);
    CountedButton(high->GetGameObject(), "HighButton", highClicks);

    high->GetGameObject().SetActive(false);
    events.Click(Screen({0, 0}));
    EXPECT_EQ(highClicks, 0);
    EXPECT_EQ(lowClicks, 1) << "the click falls through to what is drawn below";

    low->GetGameObject().SetActive(false);
    // With both canvases inactive nothing is left to hit, so the count stays at 1.
    events.Click(Screen({0, 0}));
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(events.Raycast(Screen({0, 0})), nullptr);

    high->GetGameObject().SetActive(true);
    // The low canvas is still inactive, so the disabled raycaster alone accounts for the missing
    // click.
    high->GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    events.Click(Screen({0, 0}));
    EXPECT_EQ(highClicks, 0) << "a canvas without a raycaster is drawn but never hit";
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenReleasedOverItAndWhileInteractable) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = CountedButton(canvas->GetGameObject(), "Button", clicks);
    Image* image = button->GetComponent<Image>();

    events.PointerDown(Screen({0, 0}));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->Colors().pressedColor) << "pressed tint while held";
    // The button reaches 100 units sideways and 50 up from the centre, so (300, 300) is well
    // outside it. The release must still clear the pressed tint.
    events.PointerUp(Screen({300, 300}));
    EXPECT_EQ(clicks, 0) << "let go elsewhere: no click";
    EXPECT_EQ(image->Tint(), button->Colors().normalColor);

    events.Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    // The tint has to change at once, without a frame or a pointer event.
    button->SetInteractable(false);
    EXPECT_EQ(image->Tint(), button->Colors().disabledColor);
    events.Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleUpToTheFirstObjectWithAHandler) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* card = MakeElement(canvas->GetGameObject(), "Card", {}, {300, 300});
    // The probe sits on the parent while the press lands on the icon, so the log fills only if
    // events climb the hierarchy.
    PointerProbe* probe = card->AddComponent<PointerProbe>();
    GameObject* icon = MakeElement(*card, "Icon", {}, {100, 100});
    icon->AddComponent<Image>(); // a raycast target with no handler of its own

    events.Click(Screen({0, 0}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, DraggingPastTheThresholdCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeElement(canvas->GetGameObject(), "Area", {}, {400, 400});
    area->AddComponent<Image>();
    PointerProbe* probe = area->AddComponent<PointerProbe>();

    events.PointerDown(Screen({0, 0}));
    events.PointerMove(Screen({4, 0})); // under the threshold
    events.PointerMove(Screen({30, 0}));
    // The move to 4 logs nothing. The one from 4 to 30 begins the drag and also reports its own
    // 26, and this one from 30 to 50 reports 20.
    events.PointerMove(Screen({50, 0}));
    // The release is still over the area, so the missing click is due to the drag. The up event
    // comes before the end of the drag.
    events.PointerUp(Screen({50, 0}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "begin", "drag 26", "drag 20", "up", "end"}));
}

TEST_F(EventSystemTest, AMaskClipsWhatItsChildrenCanBeHitBy) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeElement(canvas->GetGameObject(), "Viewport", {}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    int clicks = 0;
    // The row covers y from -300 to 300 but the viewport only -100 to 100, so y = 250 is clipped
    // away while 90 lies within both.
    CountedButton(*viewport, "Row", clicks, {0, 0}, {200, 600});
    events.Click(Screen({0, 250})); // on the row, but outside the viewport
    EXPECT_EQ(clicks, 0);
    events.Click(Screen({0, 90}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADestroyedButtonIsNeverClickedEvenMidPress) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = CountedButton(canvas->GetGameObject(), "Button", clicks);
    events.PointerDown(Screen({0, 0}));
    // The press target disappears between press and release. Releasing at the same point would
    // otherwise complete a click, so the count shows that the listener was not called.
    Destroy(button->GetGameObject());
    events.PointerUp(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace Engine
