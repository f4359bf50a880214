#pragma once

#include "engine/core/MainLoop.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastHit.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class RectTransform;
class UiSystem;

// The per-loop pointer event system. Input arrives as calls (the window's input layer, the
// automation and the tests make them), in screen points: pixels from the screen's
// bottom-left corner, x to the right, y upward — on the headless 720 × 1280 screen the
// same numbers as canvas units. Each call is handled at once.
//
// A press goes to the top-most active raycast target under the pointer: canvases on a
// higher sorting layer first, then higher sorting order, then later in the hierarchy; inside
// a canvas, later in the hierarchy first. A canvas takes part only while it is active,
// enabled and has an enabled GraphicRaycaster. Down, up and click then follow the handler
// rules of PointerHandlers.h; moving a pressed pointer more than DragThreshold starts a drag
// (and cancels the click).
class EventSystem {
public:
    static constexpr float DragThreshold = 10;

    explicit EventSystem(MainLoop& loop);

    void PointerDown(Vector2 screen, int pointerId = 0);
    void PointerMove(Vector2 screen, int pointerId = 0);
    void PointerUp(Vector2 screen, int pointerId = 0);
    // Down and up at the same point.
    void Click(Vector2 screen, int pointerId = 0);

    // Every raycast target under the point, top-most first; Raycast gives the first one's object.
    std::vector<RaycastHit> RaycastAll(Vector2 screen);
    GameObject* Raycast(Vector2 screen);
    // Where an element's centre is on the screen: where to click it.
    static Vector2 ScreenPointOf(const RectTransform& element);

    GameObject* Selected() const { return m_Selected.Get(); }
    void SetSelected(GameObject* object);
    // Typing into the selected object (an input field).
    void TypeText(std::string_view utf8);
    void PressKey(EditKey key);
    // The player asks to go back (Escape, a phone's back key): calls the back handler, the
    // page manager's "close the top page". Nothing happens without one.
    void Back();
    // The handler Back calls; an empty one removes it.
    void SetBackHandler(std::function<void()> handler) { m_Back = std::move(handler); }

private:
    struct Press {
        PointerEventData event;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        bool eligibleForClick = true;
    };

    UiSystem& m_Ui;
    std::map<int, Press> m_Presses;
    Ref<GameObject> m_Selected;
    std::function<void()> m_Back;
};

} // namespace Engine
