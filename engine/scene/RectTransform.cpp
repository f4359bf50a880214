/*
 * Computes where a rectangle lies from anchors, pivot, offsets and the parent's rectangle, or from
 * driven values that replace all of these. Setters store a value and call Changed, which marks the
 * cached rectangle and map stale through the subtree; reading either one rebuilds it, asking the
 * parent first where the parent matters. Moves within the tree go through World's Detach and
 * Attach, which change only links and order, so SetParent must mark the maps stale itself.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

namespace {
constexpr Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}
} // namespace

// Neither the driven state nor the cached rectangle and map is declared, so whatever works through
// this list handles the plain placement values only.
void RectTransform::DeclareFields(FieldList<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::m_AnchorMin);
    fields.Add("anchorMax", &RectTransform::m_AnchorMax);
    fields.Add("pivot", &RectTransform::m_Pivot);
    fields.Add("anchoredPosition", &RectTransform::m_AnchoredPosition);
    fields.Add("sizeDelta", &RectTransform::m_SizeDelta);
    fields.Add("rotation", &RectTransform::m_LocalRotation);
    fields.Add("scale", &RectTransform::m_LocalScale);
}

void RectTransform::Changed() {
    // An object without a slot is not part of the world, so the layout need not run for it.
    if (HasSlot())
        GetWorld().MarkLayoutChanged();
    // Children depend on this rectangle and this map; stop where everything below is stale already.
    std::vector<const RectTransform*> stack{this};
    while (!stack.empty()) {
        const RectTransform* at = stack.back();
        stack.pop_back();
        // `this` is exempt because its children still have to be looked at; when they are stale
        // too, the walk ends with them.
        if (at != this && at->m_Stale)
            continue;
        at->m_Stale = true;
        const GameObject& object = at->GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            stack.push_back(&object.Child(i)->Transform());
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Assign(m_AnchorMin, value);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    Assign(m_AnchorMax, value);
}
void RectTransform::SetPivot(Vector2 value) {
    Assign(m_Pivot, value);
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Assign(m_AnchoredPosition, value);
}
void RectTransform::SetSizeDelta(Vector2 value) {
    Assign(m_SizeDelta, value);
}
void RectTransform::SetLocalRotation(float degrees) {
    Assign(m_LocalRotation, degrees);
}
void RectTransform::SetLocalScale(Vector2 value) {
    Assign(m_LocalScale, value);
}

// Repeating the same values marks nothing, so a caller may drive on each pass without causing
// another layout.
void RectTransform::Drive(Vector2 center, float scale, Vector2 size) {
    const Driven driven{center, scale, size};
    if (m_Driven == driven)
        return;
    m_Driven = driven;
    Changed();
}

void RectTransform::StopDriving() {
    if (!m_Driven)
        return;
    m_Driven.reset();
    Changed();
}

RectTransform* RectTransform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->Transform() : nullptr;
}

// Solves the size formula of EnsureCache for the delta. With a parent 400 wide, anchors from 0 to
// 1 and a wanted width of 300, the delta is 300 - 400 = -100. It holds for the parent's present
// size: a stretched rectangle still follows later changes of the parent.
void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = Parent();
    const Vector2 parentSize = parent ? parent->rect().Size() : Vector2();
    SetSizeDelta(size - parentSize.Scaled(m_AnchorMax - m_AnchorMin));
}

// The anchor point in the parent's space, where the pivot picks a place between the two anchors. A
// parent 200 wide with a centred pivot starts at -100; anchors 0 and 0.5 with pivot 0.5 give 0.25,
// so the point is at -100 + 50 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = Parent();
    if (!parent)
        return {};
    const Rect parentRect = parent->rect();
    return parentRect.Min() + parentRect.Size().Scaled(Lerp(m_AnchorMin, m_AnchorMax, m_Pivot));
}

void RectTransform::EnsureCache() const {
    if (!m_Stale)
        return;
    const RectTransform* parent = Parent();
    if (m_Driven) {
        // Driven values ignore the parent, anchors, pivot and local values. The origin is the
        // centre: a size of 720 by 1280 spans -360 to 360 and -640 to 640.
        m_Rect = {-m_Driven->size.x / 2, -m_Driven->size.y / 2, m_Driven->size.x, m_Driven->size.y};
        m_LocalToWorld = Affine2D::FromTrs(m_Driven->center, 0, {m_Driven->scale, m_Driven->scale});
    } else {
        const Vector2 parentSize = parent ? parent->rect().Size() : Vector2();
        // A parent 400 wide, anchors 0 to 1 and a delta of -20 give a width of 380; with pivot 0.5
        // the rectangle then starts at -190.
        const Vector2 size = parentSize.Scaled(m_AnchorMax - m_AnchorMin) + m_SizeDelta;
        m_Rect = {-size.x * m_Pivot.x, -size.y * m_Pivot.y, size.x, size.y};
        const Affine2D local =
            Affine2D::FromTrs(AnchorReference() + m_AnchoredPosition, m_LocalRotation, m_LocalScale);
        m_LocalToWorld = parent ? parent->LocalToWorld() * local : local;
    }
    m_Stale = false;
}

Rect RectTransform::rect() const {
    EnsureCache();
    return m_Rect;
}

const Affine2D& RectTransform::LocalToWorld() const {
    EnsureCache();
    return m_LocalToWorld;
}

Vector2 RectTransform::LocalPosition() const {
    return AnchorReference() + m_AnchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 value) {
    // The inverse of LocalPosition: with the anchor point at -50, a local position of 10 is stored
    // as 60.
    SetAnchoredPosition(value - AnchorReference());
}

void RectTransform::SetPosition(Vector2 world) {
    const RectTransform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Affine2D& map = LocalToWorld();
    return {map.Apply({r.x, r.y}), map.Apply({r.x, r.y + r.height}),
            map.Apply({r.x + r.width, r.y + r.height}), map.Apply({r.x + r.width, r.y})};
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    GameObject& object = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (object.IsDestroyed() || (newParent && newParent->IsDestroyed()))
        throw std::logic_error("a destroyed object is not rearranged");
    // A null parent means "already a root" only if the object has a scene. A template's root has
    // neither, so it goes on to the template check and throws.
    if (newParent == object.Parent() && (newParent || object.m_Scene))
        return;
    // Attaching an object below itself would make a cycle that owns itself and hangs off no scene.
    if (newParent && (newParent == &object || newParent->IsDescendantOf(object)))
        throw std::invalid_argument(object.Name() + " cannot become a child of itself or of its descendants");
    if (object.IsTemplate() || (newParent && newParent->IsTemplate()))
        throw std::logic_error("templates are not rearranged: instantiate them instead");

    // The world map and the scene are both read before Detach, which clears the links they are
    // found through.
    const Affine2D world = LocalToWorld();
    World& worldService = GetWorld();
    Scene* scene = object.GetScene();
    std::unique_ptr<GameObject> owned = worldService.Detach(object);
    const std::size_t index = newParent ? newParent->m_Children.size() : scene->m_Roots.size();
    worldService.Attach(std::move(owned), newParent, newParent ? nullptr : scene, index);
    // The cached map still belongs to the old parent, whether or not the local values change
    // below.
    Changed();
    if (worldPositionStays) {
        // The parent's map times `local` gives the old world map again, so the object does not
        // move on screen.
        const Affine2D local = parent ? parent->LocalToWorld().Inverse() * world : world;
        m_LocalRotation = local.RotationDegrees();
        m_LocalScale = local.Scale();
        SetLocalPosition(local.Translation());
        // Rotation and scale were written without Assign, and SetLocalPosition marks nothing when
        // the position happens to be equal.
        Changed();
    }
    // The new parent may differ in being active, so this is settled last, once the placement is
    // final.
    object.RefreshActive();
}

std::size_t RectTransform::ChildCount() const {
    return GetGameObject().ChildCount();
}

RectTransform* RectTransform::Child(std::size_t index) const {
    return &GetGameObject().Child(index)->Transform();
}

std::size_t RectTransform::GetSiblingIndex() const {
    const GameObject& object = GetGameObject();
    if (!object.m_Parent && !object.m_Scene)
        return 0; // a template's root, or a destroyed object: no siblings
    const auto& siblings = object.m_Parent ? object.m_Parent->m_Children : object.m_Scene->m_Roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &object)
            return i;
    return 0;
}

// The index counts in the list without the object: in P, Q, R, S, moving P to 2 gives Q, R, P, S.
// Attach clamps an index past the end, which puts the object last.
void RectTransform::SetSiblingIndex(std::size_t index) {
    GameObject& object = GetGameObject();
    if (object.IsTemplate() || object.IsDestroyed())
        throw std::logic_error("only live objects are reordered");
    if (index == GetSiblingIndex())
        return;
    // Saved first, because Detach clears both links before Attach needs them.
    GameObject* parent = object.m_Parent;
    Scene* scene = object.m_Scene;
    World& world = GetWorld();
    world.Attach(world.Detach(object), parent, scene, index);
}

void RectTransform::SetAsLastSibling() {
    const GameObject& object = GetGameObject();
    if (object.IsTemplate() || object.IsDestroyed())
        throw std::logic_error("only live objects are reordered");
    const auto& siblings = object.m_Parent ? object.m_Parent->m_Children : object.m_Scene->m_Roots;
    // The list still includes the object itself, so it is not empty and the last index is size -
    // 1.
    SetSiblingIndex(siblings.size() - 1);
}

} // namespace Engine
