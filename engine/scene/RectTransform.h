#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Affine2D.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <optional>

namespace Engine {

template <class Owner> class FieldList;

// The placement of an object: a rectangle anchored in its parent's rectangle, plus a local
// rotation and scale. Anchors and pivot are fractions of the parent's and of its own size;
// `anchoredPosition` is the pivot's offset from the anchor point, and `sizeDelta` is the
// size beyond the anchors' span. Units are canvas units, y upward. An object without a
// parent has an empty parent rectangle at the origin, so its anchored position is simply
// its position. Every object has exactly one, created with it.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Sets the size, whatever the anchors span.
    void SetSize(Vector2 size);

    // The rectangle in its own space: the pivot is the origin.
    Rect rect() const;

    // The pivot in the parent's space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);
    float LocalRotation() const { return m_LocalRotation; } // degrees, counter-clockwise
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector2 value);

    // World space: where the root objects are placed, and what a camera looks at.
    Vector2 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vector2 world);
    float Rotation() const { return LocalToWorld().RotationDegrees(); }
    Vector2 LossyScale() const { return LocalToWorld().Scale(); }
    const Affine2D& LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> WorldCorners() const;

    RectTransform* Parent() const;
    // Moves the object under `parent` (null: a root of its scene), as its last child. With
    // `worldPositionStays` the world position, rotation and scale are kept and the local
    // values change; without it the local values are kept. Throws std::invalid_argument
    // when `parent` is the object itself or one of its descendants, std::logic_error when
    // one side is a template and the other is not.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    RectTransform* Child(std::size_t index) const;
    // The position among its siblings (among the roots of its scene for a root).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A root canvas places its own rectangle over the screen, whatever its parent: centred at
    // `center` in world space, `size` canvas units, each unit `scale` world units wide.
    void Drive(Vector2 center, float scale, Vector2 size);
    void StopDriving();
    bool IsDriven() const { return m_Driven.has_value(); }

    static void DeclareFields(FieldList<RectTransform>& fields);

private:
    friend class World;

    struct Driven {
        Vector2 center;
        float scale;
        Vector2 size;
        bool operator==(const Driven&) const = default;
    };

    Vector2 AnchorReference() const;
    template <class T> void Assign(T& member, const T& value) {
        if (member == value)
            return;
        member = value;
        Changed();
    }
    // This rectangle or map moved: the cached maps below are stale and the screen changed.
    void Changed();
    void EnsureCache() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100, 100};
    float m_LocalRotation = 0;
    Vector2 m_LocalScale{1, 1};
    std::optional<Driven> m_Driven;

    // Invariant: a stale object has only stale descendants, so marking can stop early.
    mutable bool m_Stale = true;
    mutable Rect m_Rect;
    mutable Affine2D m_LocalToWorld;
};

} // namespace Engine
