/*
 * Turns pointer, text and key calls into handler calls on scene objects. PointerDown raycasts,
 * looks up the hierarchy for handlers and keeps the targets in a Press under the pointer's id;
 * PointerMove and PointerUp ignore an id that has none. If there is a drag target, moving far
 * enough turns the press into a drag and rules out the click. PointerUp removes the press, then
 * reports up, click and end of drag in that order. A press also sets the selection, which decides
 * who receives text and edit keys.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// The first object from `start` up through its parents with a live Handler.
template <class Handler> GameObject* FindHandler(GameObject* start) {
    // The nearest object wins, so a press on a label inside a button reaches the button when the
    // label has no such handler itself.
    for (GameObject* at = start; at; at = at->Parent())
        if (at->HasLiveComponent<Handler>())
            return at;
    return nullptr;
}

// Calls every live Handler on `target`; a handler that throws is logged, the others still run.
template <class Handler, class Call> void Execute(GameObject* target, Call call) {
    if (!target)
        return;
    // Liveness is checked as each component is reached, so a handler disabled by an earlier one is
    // skipped.
    target->ForEachComponentOf<Handler>([&](Component& component, Handler& handler) {
        if (!component.IsActiveAndEnabled())
            return true;
        try {
            call(handler);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        return true;
    });
}

} // namespace

EventSystem::EventSystem(MainLoop& loop) : m_Ui(loop.Service<UiSystem>()) {}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screen) {
    m_Ui.Refresh();
    std::vector<RaycastHit> hits;
    std::vector<Canvas*> canvases = m_Ui.SortedCanvases();
    std::vector<Canvas::DrawItem> items;
    // Canvases and their items come in drawing order, with the last on top. Both loops run
    // backwards so that the first hit is the top-most one, which Raycast relies on.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->GetGameObject().HasLiveComponent<GraphicRaycaster>())
            continue;
        // Converted for each canvas, since cameras may differ; the clip rectangles and hit tests
        // are in world space.
        const Vector2 world = (*canvas)->ScreenToWorld(screen);
        items.clear();
        (*canvas)->CollectDrawItems(items);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic* graphic = item->graphic;
            // Particle systems have no graphic and so are never hit, nor is the part of a graphic
            // that its masks cut away.
            if (!graphic || !graphic->RaycastTarget() || (item->clip && !item->clip->Contains(world)))
                continue;
            if (graphic->HitTest(world))
                hits.push_back({graphic, *canvas, graphic->Transform().InverseTransformPoint(world)});
        }
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    std::vector<RaycastHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
}

Vector2 EventSystem::ScreenPointOf(const RectTransform& element) {
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    return canvas ? canvas->ScreenPointOf(element) : element.TransformPoint(element.rect().Center());
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    // Assigning a new Press drops whatever an earlier press with the same id left behind,
    // including its drag state.
    Press& press = m_Presses[pointerId] = Press{};
    PointerEventData& event = press.event;
    event.pointerId = pointerId;
    event.position = event.pressPosition = screen;
    GameObject* hit = Raycast(screen);
    event.hit = hit;
    // When nothing under the pointer can be selected this passes null, so pressing elsewhere
    // clears the selection.
    SetSelected(FindHandler<ISelectHandler>(hit));
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Without a down handler the click target stands in as the pressed object, so its up handlers
    // are still called on release.
    event.pressed = pressed ? pressed : clickTarget;
    press.clickTarget = clickTarget;
    press.dragTarget = FindHandler<IDragHandler>(hit);
}

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
    auto found = m_Presses.find(pointerId);
    if (found == m_Presses.end())
        return;
    Press& press = found->second;
    PointerEventData& event = press.event;
    event.delta = screen - event.position;
    event.position = screen;
    GameObject* drag = press.dragTarget.Get();
    if (!drag)
        return;
    // Measured from where the press began, not from the last move, so small steps add up. From
    // (100, 100) to (106, 108) is exactly 10 and starts the drag; this same move is then reported
    // to OnDrag as well. Moving back afterwards doesn't make the press a click again.
    if (!event.dragging && (screen - event.pressPosition).Length() >= DragThreshold) {
        event.dragging = true;
        press.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
    }
    if (event.dragging)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
    auto found = m_Presses.find(pointerId);
    if (found == m_Presses.end())
        return;
    // Taken out first: a handler may press again.
    Press press = std::move(found->second);
    m_Presses.erase(found);
    PointerEventData& event = press.event;
    event.delta = screen - event.position;
    event.position = screen;
    GameObject* hit = Raycast(screen);
    event.hit = hit;
    Execute<IPointerUpHandler>(event.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* clickTarget = press.clickTarget.Get();
    // The release must lead to the same click handler object, not the same graphic: pressing a
    // button's icon and letting go over its label still clicks.
    if (press.eligibleForClick && clickTarget && FindHandler<IPointerClickHandler>(hit) == clickTarget)
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (event.dragging)
        Execute<IEndDragHandler>(press.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
}

void EventSystem::Click(Vector2 screen, int pointerId) {
    PointerDown(screen, pointerId);
    PointerUp(screen, pointerId);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = m_Selected.Get();
    if (old == object)
        return;
    // Set before the callbacks run, so a handler that asks for the selection sees the new object,
    // and selecting that object again from there returns early.
    m_Selected = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Goes to the selected object alone, without searching its parents; with no selection the text is
// dropped.
void EventSystem::TypeText(std::string_view utf8) {
    Execute<ITextInputHandler>(m_Selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::PressKey(EditKey key) {
    Execute<ITextInputHandler>(m_Selected.Get(), [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

void EventSystem::Back() {
    if (m_Back)
        m_Back();
}

} // namespace Engine
