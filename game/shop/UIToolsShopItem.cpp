/*
 * Shows one offer in a cell and reports its purchase. SetShopItem stores the offer and draws it; a
 * press plays the click and raises OnBuyToolEvent with the stored offer, leaving the request to
 * the shop. SetShopItem must therefore run before a press can name an offer.
 */
#include "game/shop/UIToolsShopItem.h"

#include "framework/ui/UIExtensionBinding.h"
#include "game/shop/ToolsShopSprites.h"
#include "game/shop/UIToolsShop.h"

namespace Tesselle::UI::Shop {

void UIToolsShopItem::Awake() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        buyButton.Get(), [this] { OnBuy(); }, this, UIToolsShop::ClickSkip);
}

void UIToolsShopItem::SetShopItem(const Server::ShopItemInfo& item) {
    m_shopItem = item;
    ToolsShopSprites::ShowOffer(atlas, *toolsIcon, *toolsNum, item, ToolsShopSprites::Size::Cell);
    ToolsShopSprites::Show(atlas, *dollorValueImage, ToolsShopSprites::PriceName(item.price));
}

void UIToolsShopItem::OnBuy() {
    UIToolsShop::PlayClick();
    OnBuyToolEvent.Invoke(m_shopItem);
}

} // namespace Tesselle::UI::Shop
