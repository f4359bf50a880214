/*
 * Shows the value of a redeemed card and closes on OK.
 */
#include "game/pages/cashredeem/UICashRedeemResultPopup.h"

#include "framework/ui/UIExtensionBinding.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"

namespace Tesselle::UI::CashRedeem {

using KorvoFramework::UI::UIExtensionBinding;

void UICashRedeemResultPopup::Awake() {
    UIExtensionBinding::AddButtonClickListenner(
        okButton.Get(), [this] { OnOkAction(); }, this, CashRedeemButtons::ClickSkip);
}

void UICashRedeemResultPopup::SetValueString(std::string value) {
    // The bare value is kept for ValueString and the sign is added only to the text: "10" is
    // stored and "$10" shown, so a caller must not pass the sign itself.
    m_valueString = std::move(value);
    valueText->SetText(UIExtensionBinding::FormatWith("${0}", m_valueString));
}

void UICashRedeemResultPopup::OnOkAction() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::CashRedeem
