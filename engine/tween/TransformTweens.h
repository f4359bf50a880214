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
    static Engine::Tween LocalMove(Engine::RectTransform& transform, Engine::Vector2 to, double seconds);
    static Engine::Tween LocalMoveY(Engine::RectTransform& transform, float to, double seconds);
    // The position in world space.
    static Engine::Tween Move(Engine::RectTransform& transform, Engine::Vector2 to, double seconds);
    static Engine::Tween Scale(Engine::RectTransform& transform, Engine::Vector2 to, double seconds);
};

} // namespace Engine
