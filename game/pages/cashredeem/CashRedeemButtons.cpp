/*
 * Switches a button's interactable flag and its sprite together, and writes a card's value as
 * dollar text for the redeem pages.
 */
#include "game/pages/cashredeem/CashRedeemButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIExtensionBinding.h"

namespace Tesselle::UI::CashRedeem {

void CashRedeemButtons::SetUsable(const std::shared_ptr<const Engine::SpriteAtlas>& atlas,
                                  Engine::Button& button, bool usable, const std::string& usableSprite) {
    button.SetInteractable(usable);
    Engine::Image* look = button.GetComponent<Engine::Image>();
    // Without an Image or an atlas the button still turns on or off; only its sprite stays as it
    // was.
    if (look && atlas)
        look->SetSprite(atlas->GetSprite(usable ? usableSprite : GraySprite));
}

std::string CashRedeemButtons::DollarText(float value) {
    using KorvoFramework::UI::UIExtensionBinding;
    return UIExtensionBinding::FormatWith("${0}", UIExtensionBinding::ToText(value));
}

} // namespace Tesselle::UI::CashRedeem
