#include "game/redeem/UIPandaBar.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tesselle::UI::Common {

void UIPandaBar::ScaleDollorText(float scale, float duration) {
    m_TextCashTween.Kill();
    // The link kills the tween before it could touch a destroyed text.
    Engine::RectTransform* text = &DollorText->Transform();
    m_TextCashTween = Engine::TweenRunner::Current().To<Engine::Vector2>(
        [text] { return text->LocalScale(); }, [text](Engine::Vector2 value) { text->SetLocalScale(value); },
        Engine::Vector2{scale, scale}, duration);
    m_TextCashTween.SetLink(text->GetLifetime().Watch()).SetTarget(text);
}

void UIPandaBar::DeclareFields(Engine::FieldList<UIPandaBar>& fields) {
    UIBase::DeclareFields(fields);
    fields.AddRequired("PandaButton", &UIPandaBar::PandaButton);
    fields.AddRequired("PandaDollorButton", &UIPandaBar::PandaDollorButton);
    fields.Add("DollorImage", &UIPandaBar::DollorImage);
    fields.AddRequired("DollorText", &UIPandaBar::DollorText);
}

} // namespace Tesselle::UI::Common
