/*
 * Each function pairs a getter and a setter of the transform and has the current TweenRunner build
 * a tween from them towards the given end value over the given seconds. The runner is looked up on
 * each call, so none is stored here.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

Tween TransformTweens::LocalMove(RectTransform& transform, Vector2 to, double seconds) {
    return TweenRunner::Current().To(transform, &RectTransform::LocalPosition,
                                     &RectTransform::SetLocalPosition, to, seconds);
}

Tween TransformTweens::LocalMoveY(RectTransform& transform, float to, double seconds) {
    return TweenRunner::Current().To(
        transform, [](const RectTransform& t) { return t.LocalPosition().y; },
        [](RectTransform& t, float y) {
            // x is read afresh at every write, so whatever else moves the object sideways
            // meanwhile is kept.
            t.SetLocalPosition({t.LocalPosition().x, y});
        },
        to, seconds);
}

Tween TransformTweens::Move(RectTransform& transform, Vector2 to, double seconds) {
    return TweenRunner::Current().To(transform, &RectTransform::Position, &RectTransform::SetPosition, to,
                                     seconds);
}

Tween TransformTweens::Scale(RectTransform& transform, Vector2 to, double seconds) {
    return TweenRunner::Current().To(transform, &RectTransform::LocalScale, &RectTransform::SetLocalScale, to,
                                     seconds);
}

} // namespace Engine
