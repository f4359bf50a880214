/*
 * Shows the player's balance and the first card the server offers, and opens the submit and
 * history pages. Awake wires the buttons, subscribes to the shared cash value and launches
 * ListCards. Each cash change runs ShowBalance, which also turns the redeem button on or off; the
 * card arrives separately and is kept in m_cashRedeemItemInfo. OnRedeem passes a copy of it to
 * OpenSubmit, which hands it to the submit page once that has opened.
 */
#include "game/pages/cashredeem/UICashRedeemView.h"

#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIManager.h"
#include "framework/utility/Utility.h"
#include "game/data/PlayerData.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"
#include "game/pages/cashredeem/UICashRedeemHistoryView.h"
#include "game/pages/cashredeem/UICashRedeemSubmitView.h"
#include "game/server/ServerManager.h"

#include <vector>

namespace Tesselle::UI::CashRedeem {

using KorvoFramework::UI::UIExtensionBinding;

void UICashRedeemView::Awake() {
    UIExtensionBinding::AddButtonClickListenner(
        closeButton.Get(), [this] { OnCloseAction(); }, this, CashRedeemButtons::ClickSkip);
    UIExtensionBinding::AddButtonClickListenner(
        redeemButton.Get(), [this] { OnRedeem(); }, this, CashRedeemButtons::ClickSkip);
    // Optional in DeclareFields, so a template without this button leaves the reference empty.
    if (historyButton)
        UIExtensionBinding::AddButtonClickListenner(
            historyButton.Get(), [this] { OnHistory(); }, this, CashRedeemButtons::ClickSkip);
    Data::PlayerData::Instance()
        .Cash()
        .Subscribe([this](float cash) { ShowBalance(cash); })
        .AddTo(GetLifetime());
    ListCards(this).Forget();
}

void UICashRedeemView::ShowBalance(float cash) {
    balanceText->SetText(
        UIExtensionBinding::FormatWith(BalanceFormat, KorvoFramework::Utility::GetNumberWithDot(cash, true)));
    // The raw amount is compared, not the formatted text: 19.99 keeps the button grey, 20 turns it
    // on.
    CashRedeemButtons::SetUsable(atlas, *redeemButton, cash >= RedeemThreshold,
                                 CashRedeemButtons::RedeemSprite);
}

Engine::Task<void> UICashRedeemView::ListCards(Engine::Ref<UICashRedeemView> view) {
    // Offline no card is on offer: the balance still shows.
    if (Server::ServerManager::Token().Value().empty())
        co_return;
    Engine::Task<std::vector<Server::CashRedeemItemInfo>> asking =
        Server::ServerManager::RequestCashRedeemList();
    const std::vector<Server::CashRedeemItemInfo> cards = co_await asking;
    if (!view || cards.empty())
        co_return;
    // Only the first card is offered; further ones are dropped with the list.
    view->m_cashRedeemItemInfo = cards.front();
    view->cardValueText->SetText(CashRedeemButtons::DollarText(cards.front().value));
}

void UICashRedeemView::OnRedeem() {
    // Redeeming before the list has arrived opens the page with no card, and its OnSubmit then
    // returns at once.
    OpenSubmit(m_cashRedeemItemInfo).Forget();
}

Engine::Task<void> UICashRedeemView::OpenSubmit(std::optional<Server::CashRedeemItemInfo> card) {
    Engine::Task<Engine::Ref<UICashRedeemSubmitView>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UICashRedeemSubmitView>(SubmitViewPath,
                                                                                       nullptr, {});
    Engine::Ref<UICashRedeemSubmitView> submit = co_await opening;
    if (submit)
        submit->cashRedeemItemInfo = std::move(card);
}

void UICashRedeemView::OnHistory() {
    KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UICashRedeemHistoryView::Path, {});
}

void UICashRedeemView::OnCloseAction() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::CashRedeem
