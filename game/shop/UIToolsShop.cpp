/*
 * Runs the shop page from listing to purchase. Awake starts the listing, which makes one cell per
 * offer and listens for its buy event. That event leads to OnBuyTool, which asks the server,
 * applies the answer to the player's cash and props, then opens the popup. Accepting in the popup
 * closes the shop. The coroutines are static and hold the page as a Ref, because it may be gone
 * when an answer arrives.
 */
#include "game/shop/UIToolsShop.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIManager.h"
#include "game/board/GamePropCounter.h"
#include "game/data/PlayerData.h"
#include "game/server/ServerManager.h"
#include "game/shop/UIToolsBuyPopup.h"
#include "game/shop/UIToolsShopItem.h"

#include <string>
#include <vector>

namespace Tesselle::UI::Shop {

using Data::PlayerData;

void UIToolsShop::PlayClick() {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(ClickSound);
}

void UIToolsShop::Awake() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        closeButton.Get(), [this] { OnCloseClick(); }, this, ClickSkip);
    OnSetItems().Forget();
}

Engine::Task<void> UIToolsShop::OnSetItems() {
    return ListItems(this);
}

Engine::Task<void> UIToolsShop::ListItems(Engine::Ref<UIToolsShop> shop) {
    // Offline there is no shop to ask: the page stays empty.
    if (Server::ServerManager::Token().Value().empty())
        co_return;
    Engine::Task<std::vector<Server::ShopItemInfo>> asking = Server::ServerManager::RequestShopItems();
    // The page can be closed during this wait, so the Ref is tested before the template or scroll
    // view is touched.
    const std::vector<Server::ShopItemInfo> items = co_await asking;
    if (!shop)
        co_return;
    for (const Server::ShopItemInfo& item : items) {
        Engine::GameObject* cell =
            Engine::Instantiate(*shop->toolsItemTemplate, &shop->scrollRect->Content()->GetGameObject());
        // Each cell named by its offer, so that a path finds one of them.
        cell->SetName(cell->Name() + "_" + std::to_string(item.id));
        UIToolsShopItem* face = cell->GetComponent<UIToolsShopItem>();
        face->SetShopItem(item);
        // The cell's event can outlive the page, so the listener captures the Ref and tests it at
        // each press.
        face->OnBuyToolEvent.AddListener([shop](Server::ShopItemInfo bought) {
            if (shop)
                shop->OnBuyTool(std::move(bought)).Forget();
        });
    }
}

Engine::Task<void> UIToolsShop::OnBuyTool(Server::ShopItemInfo itemInfo) {
    return Buy(this, std::move(itemInfo));
}

Engine::Task<void> UIToolsShop::Buy(Engine::Ref<UIToolsShop> shop, Server::ShopItemInfo itemInfo) {
    Engine::Task<std::optional<Server::ShopItemBuyResponse>> buying =
        Server::ServerManager::RequestBuyShopItems(itemInfo.id);
    const std::optional<Server::ShopItemBuyResponse> bought = co_await buying;
    // An empty answer ends here, before any cash or prop is touched.
    if (!bought)
        co_return;
    PlayerData& player = PlayerData::Instance();
    // Both balances take the server's figure outright instead of subtracting the price. The shop
    // Ref is not tested first, so a paid purchase is still credited when the page has closed
    // meanwhile.
    player.ViewCash().SetValue(bought->current_cash);
    player.Cash().SetValue(bought->current_cash);
    AddProps(bought->reward_type, bought->reward);

    Engine::Task<Engine::Ref<UIToolsBuyPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIToolsBuyPopup>(BuyPopupPath, nullptr, {});
    Engine::Ref<UIToolsBuyPopup> popup = co_await opening;
    if (!popup)
        co_return;
    // The popup shows the offer as listed, while the props added above come from the server's
    // answer.
    popup->SetItemInfo(itemInfo);
    popup->OnGetItCloseEvent.AddListener([shop] {
        if (shop)
            shop->OnGetItEvent();
    });
    Engine::Task<void> closing = popup->WaitForClose();
    co_await closing;
}

// Reward type 2 with reward 3 selects the board's prop 1 and raises a counter of 4 to 7. Types
// outside 1 to 3 add nothing, which also keeps the cast within the three props.
void UIToolsShop::AddProps(int rewardType, int reward) {
    // The shop numbers its props from 1, in the board's order.
    if (rewardType < 1 || rewardType > 3)
        return;
    Engine::IntReactiveProperty& counter =
        UI::Game::PropCounter(static_cast<UI::Game::GamePropType>(rewardType - 1));
    counter.SetValue(counter.Value() + reward);
}

void UIToolsShop::OnCloseClick() {
    PlayClick();
    CloseAsyncForget();
}

void UIToolsShop::OnGetItEvent() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::Shop
