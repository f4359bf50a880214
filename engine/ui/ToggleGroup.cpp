/*
 * Tracks the enabled toggles of a group and switches the others off when one comes on. The list
 * holds Refs that can go empty, so reads skip those and registration changes erase them.
 * NotifyToggleOn does not recurse, since Toggle::Set calls it only when turning on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Ref<Toggle>(&toggle)) == m_Toggles.end())
        m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy: turning one off may change the registrations.
    const std::vector<Ref<Toggle>> toggles = m_Toggles;
    for (const Ref<Toggle>& other : toggles)
        if (other && other.Get() != &toggle)
            other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : m_Toggles)
        if (toggle && toggle->IsOn())
            on.push_back(toggle.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    // A copy here too, as listeners run by SetIsOn may change the list. AllowSwitchOff is not
    // consulted; it limits clicks only.
    const std::vector<Ref<Toggle>> toggles = m_Toggles;
    for (const Ref<Toggle>& toggle : toggles)
        if (toggle)
            toggle->SetIsOn(false);
}

} // namespace Engine
