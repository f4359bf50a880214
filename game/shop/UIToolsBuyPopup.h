/*
 * Declares the popup that the shop opens after a successful purchase. The shop first hands it the
 * offer through SetItemInfo, then listens to OnGetItCloseEvent, so the popup holds no reference to
 * the shop.
 */
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "framework/ui/UIBasePage.h"
#include "game/server/ResponseRecords.h"

#include <memory>

namespace Tesselle::UI::Shop {

// Shows what a purchase gave; taking it closes the shop as well.
class UIToolsBuyPopup : public KorvoFramework::UI::UIBasePage {
public:
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    // Both images are dereferenced without a check in SetItemInfo, so they are declared as
    // required fields.
    Engine::Ref<Engine::Image> toolsIcon;
    Engine::Ref<Engine::Image> toolsNum;
    Engine::Ref<Engine::Button> getitButton;
    Engine::Event<> OnGetItCloseEvent;

    const Server::ShopItemInfo& ItemInfo() const { return m_itemInfo; }
    void SetItemInfo(const Server::ShopItemInfo& item);

    void OnGetIt();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("atlas", &UIToolsBuyPopup::atlas);
        fields.AddRequired("toolsIcon", &UIToolsBuyPopup::toolsIcon);
        fields.AddRequired("toolsNum", &UIToolsBuyPopup::toolsNum);
        fields.AddRequired("getitButton", &UIToolsBuyPopup::getitButton);
    }

protected:
    void Awake() override;

private:
    // A copy of the offer, so it does not depend on the caller's item staying alive.
    Server::ShopItemInfo m_itemInfo;
};

} // namespace Tesselle::UI::Shop
