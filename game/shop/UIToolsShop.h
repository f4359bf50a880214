#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIBasePage.h"
#include "game/server/ResponseRecords.h"

namespace Tesselle::UI::Shop {

// The tool shop: the server's offers in a scrolling column, each bought for cash. The client
// never compares the balance with a price; the server decides and its answer is the balance.
class UIToolsShop : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Path = "Shop/UIToolsShop";
    static constexpr const char* BuyPopupPath = "Shop/UIToolsBuyPopup";
    static constexpr const char* ClickSound = "Game/Audios/sound_click.mp3";
    static constexpr double ClickSkip = 0.5;

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::GameObject> toolsItemTemplate;

    static void PlayClick();

    // Lists the server's offers, one cell each.
    Engine::Task<void> OnSetItems();
    // Buys one offer; a refused or failed purchase changes nothing and shows nothing.
    Engine::Task<void> OnBuyTool(Server::ShopItemInfo itemInfo);
    void OnCloseClick();
    void OnGetItEvent();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("closeButton", &UIToolsShop::closeButton);
        fields.AddRequired("scrollRect", &UIToolsShop::scrollRect);
        fields.AddRequired("toolsItemTemplate", &UIToolsShop::toolsItemTemplate);
    }

protected:
    void Awake() override;

private:
    static Engine::Task<void> ListItems(Engine::Ref<UIToolsShop> shop);
    static Engine::Task<void> Buy(Engine::Ref<UIToolsShop> shop, Server::ShopItemInfo itemInfo);
    static void AddProps(int rewardType, int reward);
};

} // namespace Tesselle::UI::Shop
