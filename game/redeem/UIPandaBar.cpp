/*
 * Animates the cash bar's balance text and declares the bar's bindable fields.
 */
#include "game/redeem/UIPandaBar.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tesselle::UI::Common {

void UIPandaBar::ScaleDollorText(float scale, float duration) {
    // Without this, an earlier scaling still running would go on changing the same transform
    // alongside the new one.
    m_TextCashTween.Kill();
    m_TextCashTween = Engine::TransformTweens::Scale(DollorText->Transform(), {scale, scale}, duration);
}

void UIPandaBar::DeclareFields(Engine::FieldList<UIPandaBar>& fields) {
    UIBase::DeclareFields(fields);
    fields.AddRequired("PandaButton", &UIPandaBar::PandaButton);
    fields.AddRequired("PandaDollorButton", &UIPandaBar::PandaDollorButton);
    // Optional, unlike the others: code that uses the icon must allow for it being empty.
    fields.Add("DollorImage", &UIPandaBar::DollorImage);
    fields.AddRequired("DollorText", &UIPandaBar::DollorText);
}

} // namespace Tesselle::UI::Common
