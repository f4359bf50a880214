#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <span>
#include <string_view>

namespace Engine {

class RectTransform;

// What happens when content is dragged past its viewport's edge. Unrestricted: nothing.
// Elastic: it may be pulled out with growing resistance and springs back when let go.
// Clamped: it stops at the edge.
enum class MovementType { Unrestricted, Elastic, Clamped };
inline std::span<const std::string_view> FieldEnumNames(MovementType) {
    static constexpr std::string_view names[] = {"Unrestricted", "Elastic", "Clamped"};
    return names;
}

// A scroll view: dragging moves `content` (a child of `viewport`, which is this object unless
// set; give it a RectMask2D to clip) horizontally and/or vertically; let go, it glides on
// with `inertia` and comes back inside the viewport by its movement type. Positions are
// also set and read as normalized positions: 0 is the left or bottom end, 1 the right or
// top end. Motion runs on unscaled time in LateUpdate.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<Vector2> onValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);
    void SetDirections(bool horizontal, bool vertical);
    void SetMovementType(MovementType type) { m_MovementType = type; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    Vector2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    static void DeclareFields(FieldList<ScrollRect>& fields);

protected:
    void LateUpdate() override;

private:
    // The content's rectangle in the viewport's space.
    Rect ContentBounds() const;
    // How far the content must move (in the viewport's space) to sit inside the viewport
    // after moving by `delta`.
    Vector2 OffsetFor(Vector2 delta) const;
    // Moves the content by a delta in the viewport's space.
    void MoveContent(Vector2 delta);
    Vector2 PointerInViewport(Vector2 screen) const;
    // A frame's motion with no drag holding the content: back inside or on with inertia.
    void Glide(float deltaTime);
    // How far one axis moves in that frame, `out` being the offset along it that brings the
    // content back inside; slows or stops `velocity`, the axis's own.
    float GlideStep(float& velocity, float out, float deltaTime) const;
    // Notes how the content moved since last frame: its velocity while dragged, and
    // onValueChanged.
    void TrackMovement(float deltaTime);

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;

    bool m_Dragging = false;
    Vector2 m_DragPointerStart; // where the drag began, in the viewport's space
    Vector2 m_DragContentStart; // the content's bottom-left corner then, likewise
    Vector2 m_Velocity;         // viewport units per second
    Vector2 m_LastPosition;     // the content's place last frame
    bool m_HasLastPosition = false;
};

} // namespace Engine
