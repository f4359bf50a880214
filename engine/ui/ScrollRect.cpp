/*
 * Moves a content rectangle under a viewport by dragging, gliding and direct positioning, with all
 * measuring done in the viewport's space. The drag handlers place the content relative to where
 * the drag began. LateUpdate then lets undragged content glide or spring back, and afterwards
 * TrackMovement compares positions to measure the drag speed and report movement. OffsetFor gives
 * the correction that brings the content back to its edges, and MoveContent applies moves and
 * drops those on a locked axis. m_Velocity links the two phases: it builds up during a drag and is
 * used up by Glide.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far content pulled `overStretch` past the edge of a view `viewSize` long shows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Grows ever more slowly and stays below viewSize: 50 past the edge of a view 100 long shows
    // about 21.6. The sign follows overStretch.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// For one axis: the offset that brings [low, high] inside [viewLow, viewHigh]. Content
// shorter than the view sits at the view's start: its left end, or its top end. What is
// left of an offset after the round trip through world space is no offset.
float AxisOffset(float low, float high, float viewLow, float viewHigh, bool startAtHigh) {
    float offset = 0;
    // In a view from 0 to 100, content from -20 to 70 is shorter than the view and gets 30 with
    // startAtHigh. Longer content from 10 to 200 gets -10, closing the gap at the low end.
    if (high - low <= viewHigh - viewLow)
        offset = startAtHigh ? viewHigh - high : viewLow - low;
    else if (low > viewLow)
        offset = viewLow - low;
    else if (high < viewHigh)
        offset = viewHigh - high;
    return std::fabs(offset) < 1e-3f ? 0.0f : offset;
}

} // namespace

void ScrollRect::DeclareFields(FieldList<ScrollRect>& fields) {
    fields.Add("content", &ScrollRect::m_Content);
    fields.Add("viewport", &ScrollRect::m_Viewport);
    fields.Add("horizontal", &ScrollRect::m_Horizontal);
    fields.Add("vertical", &ScrollRect::m_Vertical);
    fields.Add("movementType", &ScrollRect::m_MovementType);
    fields.Add("elasticity", &ScrollRect::m_Elasticity);
    fields.Add("inertia", &ScrollRect::m_Inertia);
    fields.Add("decelerationRate", &ScrollRect::m_DecelerationRate);
    fields.Add("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::Content() const {
    return m_Content.Get();
}
void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
}
RectTransform& ScrollRect::Viewport() const {
    return m_Viewport ? *m_Viewport : Transform();
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport;
}

void ScrollRect::SetDirections(bool horizontal, bool vertical) {
    m_Horizontal = horizontal;
    m_Vertical = vertical;
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform& view = Viewport();
    // Starts inside out so that the first corner replaces both limits. Taking all corners gives
    // the enclosing box even when the content is rotated against the view. m_Content must be set.
    Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (Vector2 corner : m_Content->WorldCorners()) {
        const Vector2 local = view.InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Answers for the content as it would lie after moving by delta, so a move can be corrected before
// it is made. An unset direction gets no correction.
Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
    if (m_MovementType == MovementType::Unrestricted || !m_Content)
        return {};
    const Rect content = ContentBounds();
    const Rect view = Viewport().rect();
    Vector2 offset;
    if (m_Horizontal)
        offset.x = AxisOffset(content.x + delta.x, content.x + content.width + delta.x, view.x,
                              view.x + view.width, false);
    if (m_Vertical)
        offset.y = AxisOffset(content.y + delta.y, content.y + content.height + delta.y, view.y,
                              view.y + view.height, true);
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!m_Horizontal)
        delta.x = 0;
    if (!m_Vertical)
        delta.y = 0;
    if (delta == Vector2() || !m_Content)
        return;
    RectTransform& content = *m_Content;
    // ApplyVector is used because delta is a movement, not a point. It goes from viewport to world
    // and then into the parent's space, where the anchored position is changed, so differing
    // scales still give the same visible move.
    const Vector2 world = Viewport().LocalToWorld().ApplyVector(delta);
    const RectTransform* parent = content.Parent();
    const Vector2 local = parent ? parent->LocalToWorld().Inverse().ApplyVector(world) : world;
    content.SetAnchoredPosition(content.anchoredPosition() + local);
}

Vector2 ScrollRect::PointerInViewport(Vector2 screen) const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->ScreenToLocal(Viewport(), screen) : Viewport().InverseTransformPoint(screen);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !m_Content)
        return;
    m_Dragging = true;
    // Taking hold of gliding content stops it.
    m_Velocity = {};
    m_DragPointerStart = PointerInViewport(event.position);
    m_DragContentStart = ContentBounds().Min();
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!m_Dragging || !m_Content)
        return;
    // Where the drag puts the content, measured from where both were when it began.
    const Vector2 wanted = m_DragContentStart + (PointerInViewport(event.position) - m_DragPointerStart);
    // Since the goal is measured from the start of the drag, the rubber effect is worked out
    // afresh on each event and does not build up.
    Vector2 delta = wanted - ContentBounds().Min();
    const Vector2 offset = OffsetFor(delta);
    if (m_MovementType == MovementType::Clamped) {
        delta += offset;
    } else if (m_MovementType == MovementType::Elastic) {
        // Past the edge only part of the pull shows, less the further it goes.
        const Rect view = Viewport().rect();
        // First goes back to the edge, then gives back the part that shows. Pulled 50 past the low
        // edge of a view 100 wide, offset is -50 and the content ends about 21.6 past it.
        delta += offset;
        delta.x -= RubberDelta(offset.x, view.width);
        delta.y -= RubberDelta(offset.y, view.height);
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!m_Content)
        return;
    // Unscaled time keeps scrolling independent of the game's time scale. A step of zero is
    // skipped because TrackMovement divides by it.
    const float deltaTime = static_cast<float>(GetWorld().Loop().Clock().UnscaledDeltaTime());
    if (deltaTime <= 0)
        return;
    if (!m_Dragging)
        Glide(deltaTime);
    // Runs after Glide so that this frame's glide is reported in the same frame.
    TrackMovement(deltaTime);
}

void ScrollRect::Glide(float deltaTime) {
    const Vector2 offset = OffsetFor({});
    MoveContent({GlideStep(m_Velocity.x, offset.x, deltaTime), GlideStep(m_Velocity.y, offset.y, deltaTime)});
    // The glide step may have carried the content past an edge, so it is measured again and
    // brought back.
    if (m_MovementType == MovementType::Clamped)
        MoveContent(OffsetFor({}));
}

float ScrollRect::GlideStep(float& velocity, float out, float deltaTime) const {
    if (m_MovementType == MovementType::Elastic && out != 0) {
        // Springs back, most of the way within `elasticity` seconds.
        const float pull = 1 - std::exp(-deltaTime * 4 / std::max(m_Elasticity, 1e-3f));
        velocity = 0;
        // The last half unit is taken in one go, as a shrinking step would not quite arrive.
        return std::fabs(out) < 0.5f ? out : out * pull;
    }
    if (!m_Inertia) {
        velocity = 0;
        return 0;
    }
    // The rate is the share of speed left after one second: at 0.135, a speed of 1000 falls to 135
    // whatever the frame rate.
    velocity *= std::pow(m_DecelerationRate, deltaTime);
    if (std::fabs(velocity) < 1)
        velocity = 0;
    return velocity * deltaTime;
}

void ScrollRect::TrackMovement(float deltaTime) {
    const Vector2 position = m_Content->anchoredPosition();
    // The first pass has nothing to compare with. After that a changed position is reported
    // however it came about.
    if (m_HasLastPosition && !(position == m_LastPosition)) {
        if (m_Dragging && m_Inertia)
            m_Velocity = Vector2::Lerp(m_Velocity, (position - m_LastPosition) / deltaTime,
                                       std::min(1.0f, deltaTime * 10));
        onValueChanged.Invoke(NormalizedPosition());
    }
    m_LastPosition = position;
    m_HasLastPosition = true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!m_Content)
        return {};
    const Rect content = ContentBounds();
    const Rect view = Viewport().rect();
    const auto axis = [](float contentLow, float contentSize, float viewLow, float viewSize) {
        const float room = contentSize - viewSize;
        // With a view of 100 and content of 300 starting at -50, room is 200 and the result is
        // 0.25. Content that fits reports 0.
        return room <= 0 ? 0.0f : std::clamp((viewLow - contentLow) / room, 0.0f, 1.0f);
    };
    return {axis(content.x, content.width, view.x, view.width),
            axis(content.y, content.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!m_Content)
        return;
    const Rect content = ContentBounds();
    const Rect view = Viewport().rect();
    const auto axis = [](float target, float contentLow, float contentSize, float viewLow, float viewSize) {
        const float room = std::max(0.0f, contentSize - viewSize);
        // Reverses the reading above: a target of 0.25 with a room of 200 puts the content's low
        // edge 50 below the view's. The target is not clamped here.
        return viewLow - target * room - contentLow;
    };
    MoveContent({axis(position.x, content.x, content.width, view.x, view.width),
                 axis(position.y, content.y, content.height, view.y, view.height)});
    // Keeps an earlier glide from carrying the content away from the new place.
    m_Velocity = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    // Passing the current x back in leaves the horizontal place as it is, within the 0 to 1 range.
    SetNormalizedPosition({NormalizedPosition().x, position});
}

} // namespace Engine
