/*
 * Turns presses and the interactable flag into a tint on the target graphic. Each handler or
 * setter changes its state first, then calls ApplyState, which picks the colour afresh from the
 * current state.
 */
#include "engine/ui/Selectable.h"

namespace Engine {

void Selectable::Awake() {
    if (!m_TargetGraphic)
        m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Forgets a held press, or OnEnable would bring the pressed tint back.
    m_Pressed = false;
    ApplyState();
}

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable)
        m_Pressed = false;
    ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    m_Pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_Pressed = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic || m_Transition != Transition::ColorTint)
        return;
    // Disabled wins over pressed. The multiplier below scales alpha too: with 0.5, an alpha of 1
    // becomes 0.5.
    const Color tint = !m_Interactable ? m_Colors.disabledColor
                       : m_Pressed     ? m_Colors.pressedColor
                                       : m_Colors.normalColor;
    const float k = m_Colors.colorMultiplier;
    graphic->SetTint({tint.r * k, tint.g * k, tint.b * k, tint.a * k});
}

} // namespace Engine
