/*
 * Registers the redeem pages, the result popup and the history row with the component registry.
 */
#include "game/pages/cashredeem/CashRedeemComponents.h"

#include "game/pages/cashredeem/UICashRedeemHistoryItem.h"
#include "game/pages/cashredeem/UICashRedeemHistoryView.h"
#include "game/pages/cashredeem/UICashRedeemResultPopup.h"
#include "game/pages/cashredeem/UICashRedeemSubmitView.h"
#include "game/pages/cashredeem/UICashRedeemView.h"

namespace Tesselle::UI::CashRedeem {

void RegisterCashRedeemComponents(Engine::ComponentRegistry& registry) {
    // Each string has to stay equal to the name the templates use, even if the class is renamed; a
    // type that a template names needs its own line here.
    registry.Register<UICashRedeemView>("UICashRedeemView");
    registry.Register<UICashRedeemSubmitView>("UICashRedeemSubmitView");
    registry.Register<UICashRedeemResultPopup>("UICashRedeemResultPopup");
    registry.Register<UICashRedeemHistoryView>("UICashRedeemHistoryView");
    registry.Register<UICashRedeemHistoryItem>("UICashRedeemHistoryItem");
}

} // namespace Tesselle::UI::CashRedeem
