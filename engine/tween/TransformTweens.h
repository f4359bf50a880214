#pragma once

#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class RectTransform;

// Tweens of an object's placement, bound to the object (they die with it, before touching it)
// and named by its transform, in the tween engine's default ease unless the caller sets one.
class TransformTweens {
public:
    // The position in the parent's space.
    static Tween LocalMove(RectTransform& transform, Vector2 to, double seconds);
    static Tween LocalMoveY(RectTransform& transform, float to, double seconds);
    // The position in world space.
    static Tween Move(RectTransform& transform, Vector2 to, double seconds);
    static Tween Scale(RectTransform& transform, Vector2 to, double seconds);
};

} // namespace Engine
