/*
 * Switches a toggle on or off and keeps its group and check mark in step. Clicks and setters meet
 * in Set, which tells the group before the toggle's own listeners. Group registration follows the
 * enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

ToggleGroup* Toggle::Group() const {
    return m_Group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Needs the old group, so it must run before m_Group is replaced.
    if (ToggleGroup* old = m_Group.Get(); old && IsActiveAndEnabled())
        old->UnregisterToggle(*this);
    m_Group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_IsOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_Group.Get())
        group->RegisterToggle(*this);
    ShowCheckMark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_Group.Get())
        group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    ToggleGroup* group = m_Group.Get();
    if (m_IsOn && group && !group->AllowSwitchOff())
        return;
    SetIsOn(!m_IsOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn)
        return;
    // Stored before the group is told: with A on, turning B on makes the group switch A off, and
    // A's listeners already see B on.
    m_IsOn = on;
    if (ToggleGroup* group = m_Group.Get(); on && group && IsActiveAndEnabled())
        group->NotifyToggleOn(*this);
    ShowCheckMark();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::ShowCheckMark() {
    if (Graphic* mark = m_Graphic.Get())
        mark->SetTint(Color::White().WithAlpha(m_IsOn ? 1.0f : 0.0f));
}

} // namespace Engine
