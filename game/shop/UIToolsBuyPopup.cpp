/*
 * Fills the purchase popup from an offer and passes the player's acceptance on through
 * OnGetItCloseEvent.
 */
#include "game/shop/UIToolsBuyPopup.h"

#include "framework/ui/UIExtensionBinding.h"
#include "game/shop/ToolsShopSprites.h"
#include "game/shop/UIToolsShop.h"

namespace Tesselle::UI::Shop {

void UIToolsBuyPopup::Awake() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        getitButton.Get(), [this] { OnGetIt(); }, this, UIToolsShop::ClickSkip);
}

void UIToolsBuyPopup::SetItemInfo(const Server::ShopItemInfo& item) {
    m_itemInfo = item;
    ToolsShopSprites::ShowOffer(atlas, *toolsIcon, *toolsNum, item, ToolsShopSprites::Size::Large);
}

// The popup asks for its own close first, then raises the event, whose listener in the shop closes
// the page beneath.
void UIToolsBuyPopup::OnGetIt() {
    UIToolsShop::PlayClick();
    CloseAsyncForget();
    OnGetItCloseEvent.Invoke();
}

} // namespace Tesselle::UI::Shop
