/*
 * Turns an offer's type, count and price into sprite names and puts the matching sprites on
 * images. ShowOffer builds the icon and count names and passes each to Show, which looks it up in
 * the atlas. The price has no part in ShowOffer; a caller that wants it passes PriceName to Show.
 */
#include "game/shop/ToolsShopSprites.h"

#include "engine/core/Log.h"
#include "framework/ui/UIExtensionBinding.h"

namespace Tesselle::UI::Shop {

using KorvoFramework::UI::UIExtensionBinding;

namespace {

std::string Suffix(ToolsShopSprites::Size size) {
    return size == ToolsShopSprites::Size::Large ? "_large" : "";
}

} // namespace

std::string ToolsShopSprites::IconName(int type, Size size) {
    switch (type) {
    case 1:
        return "tools_shop_refresh" + Suffix(size);
    case 2:
        return "tools_shop_hammer" + Suffix(size);
    case 3:
        return "tools_shop_change" + Suffix(size);
    default:
        return "";
    }
}

// A count of 3 gives "tools_num_x3" for a cell and "tools_num_x3_large" for the large size.
std::string ToolsShopSprites::NumName(int count, Size size) {
    return UIExtensionBinding::FormatWith("tools_num_x{0}", UIExtensionBinding::ToText(count)) + Suffix(size);
}

std::string ToolsShopSprites::PriceName(float price) {
    return UIExtensionBinding::FormatWith("tools_dollor_value_{0}", UIExtensionBinding::ToText(price));
}

void ToolsShopSprites::ShowOffer(const std::shared_ptr<const Engine::SpriteAtlas>& atlas, Engine::Image& icon,
                                 Engine::Image& num, const Server::ShopItemInfo& item, Size size) {
    const std::string iconName = IconName(item.type, size);
    if (!iconName.empty())
        Show(atlas, icon, iconName);
    Show(atlas, num, NumName(item.count, size));
}

void ToolsShopSprites::Show(const std::shared_ptr<const Engine::SpriteAtlas>& atlas, Engine::Image& image,
                            const std::string& name) {
    // A null atlas ends like a missing name: a warning is logged and the image stays as it was.
    std::shared_ptr<const Engine::Sprite> sprite = atlas ? atlas->GetSprite(name) : nullptr;
    if (!sprite) {
        Engine::Log::Warning("shop atlas has no sprite " + name);
        return;
    }
    image.SetSprite(std::move(sprite));
    // Comes after SetSprite, because the size is taken from the sprite the image now holds.
    image.SetNativeSize();
}

} // namespace Tesselle::UI::Shop
