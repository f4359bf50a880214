#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/server/ResponseRecords.h"

#include <memory>
#include <string>

namespace Tesselle::UI::Shop {

// The shop draws its offers from atlases by name: there is no text on a cell.
class ToolsShopSprites {
public:
    enum class Size { Cell, Large };

    // The prop's icon: 1 refresh, 2 hammer, 3 colour change; empty for any other type.
    static std::string IconName(int type, Size size);
    static std::string NumName(int count, Size size);
    // The price in its plain decimal text: 0.5 names "tools_dollor_value_0.5".
    static std::string PriceName(float price);

    // The icon and count of `item` on the two images, each at its sprite's natural size; an
    // unknown type keeps the template's icon.
    static void ShowOffer(const std::shared_ptr<const Engine::SpriteAtlas>& atlas, Engine::Image& icon,
                          Engine::Image& num, const Server::ShopItemInfo& item, Size size);
    // The named sprite at its natural size; a name the atlas lacks leaves the image as it is.
    static void Show(const std::shared_ptr<const Engine::SpriteAtlas>& atlas, Engine::Image& image,
                     const std::string& name);
};

} // namespace Tesselle::UI::Shop
