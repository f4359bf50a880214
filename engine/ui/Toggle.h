#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off switch: a click flips it (within a group that allows no switching off, a click
// on the one that is on does nothing). While on, its check mark graphic shows.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    // Turning one on in a group turns the others of the group off (each notified).
    void SetIsOn(bool on) { Set(on, true); }
    // The same, but calls no onValueChanged listener of this toggle.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* CheckMark() const { return m_Graphic.Get(); }

    void OnPointerClick(PointerEventData& event) override;

    static void DeclareFields(FieldList<Toggle>& fields) {
        Selectable::DeclareFields(fields);
        fields.Add("isOn", &Toggle::m_IsOn);
        fields.Add("group", &Toggle::m_Group);
        fields.Add("graphic", &Toggle::m_Graphic);
        fields.Add("onValueChanged", &Toggle::onValueChanged);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowCheckMark();

    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
};

} // namespace Engine
