/*
 * Keeps a background image in step with a toggle by listening to its change event from waking
 * until destruction.
 */
#include "game/board/ChangeBGToggle.h"

#include "engine/scene/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h needs it for its declared fields

namespace Tesselle::UI {

void ChangeBGToggle::Awake() {
    if (!m_BgImage)
        m_BgImage = GetComponent<Engine::Image>();
    m_Toggle = GetComponent<Engine::Toggle>();
    if (!m_Toggle)
        return;
    // The callback captures this component, so its handle is kept for OnDestroy to unhook it
    // before the pointer dangles.
    m_Listener = m_Toggle->onValueChanged.AddListener([this](bool on) { Show(on); });
    // Shows the state the toggle already has, without waiting for its first change.
    Show(m_Toggle->IsOn());
}

void ChangeBGToggle::OnDestroy() {
    if (Engine::Toggle* toggle = m_Toggle.Get())
        toggle->onValueChanged.RemoveListener(m_Listener);
}

void ChangeBGToggle::Show(bool on) {
    if (Engine::Image* image = m_BgImage.Get())
        image->SetSprite(on ? OnSprite : OffSprite);
}

void ChangeBGToggle::DeclareFields(Engine::FieldList<ChangeBGToggle>& fields) {
    fields.Add("OnSprite", &ChangeBGToggle::OnSprite);
    fields.Add("OffSprite", &ChangeBGToggle::OffSprite);
    fields.Add("m_BgImage", &ChangeBGToggle::m_BgImage);
}

} // namespace Tesselle::UI
