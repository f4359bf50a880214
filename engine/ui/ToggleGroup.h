#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on; with `allowSwitchOff` cleared, a click cannot turn the
// one that is on off.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Toggles join and leave as they are enabled and disabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // A toggle of the group came on: the others go off.
    void NotifyToggleOn(Toggle& toggle);

    static void DeclareFields(FieldList<ToggleGroup>& fields) {
        fields.Add("allowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
    }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

} // namespace Engine
