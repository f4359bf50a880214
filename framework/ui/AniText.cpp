/*
 * Steps a text component through a list of phrases, driven by the frame time added up in Update.
 */
#include "framework/ui/AniText.h"

#include "engine/core/Time.h"

namespace KorvoFramework::UI {

void AniText::DeclareFields(Engine::FieldList<AniText>& fields) {
    fields.Add("descriptions", &AniText::descriptions);
    fields.Add("interval", &AniText::interval);
}

void AniText::Awake() {
    m_Text = GetComponent<Engine::Text>();
    if (!descriptions.empty() && m_Text)
        m_Text->SetText(descriptions[0]);
}

void AniText::Update() {
    if (descriptions.empty())
        return;
    m_TimePast += static_cast<float>(Engine::Time::deltaTime());
    if (m_TimePast <= interval)
        return;
    // Three phrases give 0, 1, 2, 0; the empty check above rules out a modulo by zero.
    nowIndex = (nowIndex + 1) % static_cast<int>(descriptions.size());
    if (m_Text)
        m_Text->SetText(descriptions[static_cast<std::size_t>(nowIndex)]);
    // Time beyond the interval is dropped, not carried over.
    m_TimePast = 0;
}

} // namespace KorvoFramework::UI
