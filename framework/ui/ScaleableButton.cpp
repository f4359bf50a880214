/*
 * Animates the scale of a button's object in answer to pointer presses and releases. Both handlers
 * first ask Reacts(), then replace whatever runs in scaleTween, so that one handle is enough to
 * stop the current animation.
 */
#include "framework/ui/ScaleableButton.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

namespace KorvoFramework::UI {

void ScaleableButton::DeclareFields(Engine::FieldList<ScaleableButton>& fields) {
    fields.Add("downScale", &ScaleableButton::downScale);
    fields.Add("upScale", &ScaleableButton::upScale);
    fields.Add("downDuration", &ScaleableButton::downDuration);
    fields.Add("upDuration", &ScaleableButton::upDuration);
    fields.Add("resetDuration", &ScaleableButton::resetDuration);
    fields.Add("m_button", &ScaleableButton::m_button);
}

Engine::Button* ScaleableButton::GetButton() {
    if (!m_button)
        m_button = GetComponent<Engine::Button>();
    return m_button.Get();
}

bool ScaleableButton::Reacts() {
    Engine::Button* button = GetButton();
    // An object without a Button gives false, so presses are then ignored.
    return button && button->Enabled() && button->Interactable();
}

Engine::Tween ScaleableButton::ScaleTo(float scale, double duration) {
    return Engine::TransformTweens::Scale(Transform(), Engine::Vector2::One() * scale, duration);
}

void ScaleableButton::OnPointerDown(Engine::PointerEventData&) {
    if (!Reacts())
        return;
    // The old tween must stop first, or two would drive the same scale at once.
    scaleTween.Kill();
    scaleTween = ScaleTo(downScale, downDuration);
}

void ScaleableButton::OnPointerUp(Engine::PointerEventData&) {
    if (!Reacts())
        return;
    scaleTween.Kill();
    Engine::Sequence bounce = Engine::TweenRunner::Current().NewSequence(Transform());
    // With the defaults it grows to 1.1 in 0.1 seconds, then settles at 1 in another 0.1.
    bounce.Append(ScaleTo(upScale, upDuration)).Append(ScaleTo(1, resetDuration));
    // Keeping the whole sequence lets a new press interrupt either half of the bounce.
    scaleTween = bounce;
}

void ScaleableButton::OnDestroy() {
    scaleTween.Kill();
}

} // namespace KorvoFramework::UI
