/*
 * Ties the shop's three component types to the registry under their names, so a renamed class can
 * keep its registered string.
 */
#include "game/shop/ShopComponents.h"

#include "game/shop/UIToolsBuyPopup.h"
#include "game/shop/UIToolsShop.h"
#include "game/shop/UIToolsShopItem.h"

namespace Tesselle::UI::Shop {

void RegisterShopComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIToolsShop>("UIToolsShop");
    registry.Register<UIToolsShopItem>("UIToolsShopItem");
    registry.Register<UIToolsBuyPopup>("UIToolsBuyPopup");
}

} // namespace Tesselle::UI::Shop
