#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/server/ResponseRecords.h"

#include <memory>

namespace Tesselle::UI::Shop {

// One offer of the shop: its prop, count and price as sprites, and a buy button.
class UIToolsShopItem : public Engine::Component {
public:
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Image> toolsIcon;
    Engine::Ref<Engine::Image> toolsNum;
    Engine::Ref<Engine::Image> dollorValueImage;
    // Raised with the offer when its buy button is pressed.
    Engine::Event<Server::ShopItemInfo> OnBuyToolEvent;

    const Server::ShopItemInfo& ShopItem() const { return m_shopItem; }
    void SetShopItem(const Server::ShopItemInfo& item);

    void OnBuy();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        fields.AddRequired("atlas", &UIToolsShopItem::atlas);
        fields.AddRequired("buyButton", &UIToolsShopItem::buyButton);
        fields.AddRequired("toolsIcon", &UIToolsShopItem::toolsIcon);
        fields.AddRequired("toolsNum", &UIToolsShopItem::toolsNum);
        fields.AddRequired("dollorValueImage", &UIToolsShopItem::dollorValueImage);
    }

protected:
    void Awake() override;

private:
    Server::ShopItemInfo m_shopItem;
};

} // namespace Tesselle::UI::Shop
