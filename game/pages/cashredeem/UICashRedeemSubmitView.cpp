/*
 * Collects a name and an e-mail address and sends them to the server with the id of the card to
 * redeem. Each input change goes into a reactive property, and both properties call ShowInputs,
 * which decides the titles and whether the submit button is usable. OnSubmit passes copies of
 * everything to the Submit task, which waits for the server, stores the new balance, closes the
 * page and opens the result popup. The card is set from outside after the page opens; until then
 * submitting does nothing.
 */
#include "game/pages/cashredeem/UICashRedeemSubmitView.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIManager.h"
#include "game/data/PlayerData.h"
#include "game/pages/cashredeem/CashRedeemButtons.h"
#include "game/pages/cashredeem/UICashRedeemResultPopup.h"
#include "game/server/ServerManager.h"

namespace Tesselle::UI::CashRedeem {

using KorvoFramework::UI::UIExtensionBinding;

void UICashRedeemSubmitView::Awake() {
    UIExtensionBinding::AddButtonClickListenner(
        backButton.Get(), [this] { OnBack(); }, this, CashRedeemButtons::ClickSkip);
    UIExtensionBinding::AddButtonClickListenner(
        submitButton.Get(), [this] { OnSubmit(); }, this, CashRedeemButtons::ClickSkip);
    // The inputs report their text with each change; a template's call passes no text.
    Engine::Ref<UICashRedeemSubmitView> self = this;
    nameInputField->onValueChanged.AddListener([self](const std::string& text) {
        if (self)
            self->OnNameInputChanged(text);
    });
    emailInputField->onValueChanged.AddListener([self](const std::string& text) {
        if (self)
            self->OnEmailInputChanged(text);
    });
    // These callbacks capture a plain this, so the subscriptions are tied to the page's lifetime;
    // the input listeners above test a Ref instead.
    m_name.Subscribe([this](const std::string&) { ShowInputs(); }).AddTo(GetLifetime());
    m_email.Subscribe([this](const std::string&) { ShowInputs(); }).AddTo(GetLifetime());
}

void UICashRedeemSubmitView::ShowInputs() {
    const bool named = !m_name.Value().empty();
    const bool addressed = !m_email.Value().empty();
    nameTitleText->GetGameObject().SetActive(named);
    emailTitleText->GetGameObject().SetActive(addressed);
    // Both texts must be non-empty; a single space counts as filled in, as nothing is trimmed.
    CashRedeemButtons::SetUsable(atlas, *submitButton, named && addressed, CashRedeemButtons::SubmitSprite);
}

void UICashRedeemSubmitView::OnNameInputChanged(const std::string& text) {
    m_name.SetValue(text);
}

void UICashRedeemSubmitView::OnEmailInputChanged(const std::string& text) {
    m_email.SetValue(text);
}

void UICashRedeemSubmitView::OnSubmit() {
    if (!cashRedeemItemInfo)
        return;
    Submit(this, *cashRedeemItemInfo, m_name.Value(), m_email.Value()).Forget();
}

Engine::Task<void> UICashRedeemSubmitView::Submit(Engine::Ref<UICashRedeemSubmitView> view,
                                                  Server::CashRedeemItemInfo card, std::string name,
                                                  std::string email) {
    Engine::Task<std::optional<Server::CashRedeemResponse>> redeeming =
        Server::ServerManager::RequestRedeemCash(std::move(name), std::move(email), card.id);
    const std::optional<Server::CashRedeemResponse> redeemed = co_await redeeming;
    // Without a response the balance is left alone, the page stays open with its texts and no
    // popup appears.
    if (!redeemed)
        co_return;
    Data::PlayerData& player = Data::PlayerData::Instance();
    // The balance is written before the page is tested, so it is updated even when the page closed
    // during the request.
    player.Cash().SetValue(redeemed->current_cash);
    player.ViewCash().SetValue(redeemed->current_cash);
    if (view)
        view->CloseAsyncForget();
    Engine::Task<Engine::Ref<UICashRedeemResultPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UICashRedeemResultPopup>(ResultPopupPath,
                                                                                        nullptr, {});
    Engine::Ref<UICashRedeemResultPopup> result = co_await opening;
    if (result)
        result->SetValueString(UIExtensionBinding::ToText(card.value));
}

void UICashRedeemSubmitView::OnBack() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::CashRedeem
