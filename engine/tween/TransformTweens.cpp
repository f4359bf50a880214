#include "engine/tween/TransformTweens.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

namespace {

template <class T, class Get, class Set>
Engine::Tween Bound(Engine::RectTransform& transform, Get get, Set set, T to, double seconds) {
    Engine::RectTransform* target = &transform;
    Engine::Tween tween =
        Engine::TweenRunner::Current().To<T>([target, get] { return (target->*get)(); },
                                             [target, set](T value) { (target->*set)(value); }, to, seconds);
    tween.SetLink(transform.GetLifetime().Watch()).SetTarget(target);
    return tween;
}

} // namespace

Engine::Tween TransformTweens::LocalMove(Engine::RectTransform& transform, Engine::Vector2 to,
                                         double seconds) {
    return Bound(transform, &Engine::RectTransform::LocalPosition, &Engine::RectTransform::SetLocalPosition,
                 to, seconds);
}

Engine::Tween TransformTweens::LocalMoveY(Engine::RectTransform& transform, float to, double seconds) {
    Engine::RectTransform* target = &transform;
    Engine::Tween tween =
        Engine::TweenRunner::Current().To<float>([target] { return target->LocalPosition().y; },
                                                 [target](float y) {
                                                     target->SetLocalPosition({target->LocalPosition().x, y});
                                                 },
                                                 to, seconds);
    tween.SetLink(transform.GetLifetime().Watch()).SetTarget(target);
    return tween;
}

Engine::Tween TransformTweens::Move(Engine::RectTransform& transform, Engine::Vector2 to, double seconds) {
    return Bound(transform, &Engine::RectTransform::Position, &Engine::RectTransform::SetPosition, to,
                 seconds);
}

Engine::Tween TransformTweens::Scale(Engine::RectTransform& transform, Engine::Vector2 to, double seconds) {
    return Bound(transform, &Engine::RectTransform::LocalScale, &Engine::RectTransform::SetLocalScale, to,
                 seconds);
}

} // namespace Engine
