/*
 * Declares the page that shows the cash balance next to the card on offer. Its state comes from
 * two independent sources: the shared balance drives balanceText and redeemButton, while the
 * server's list fills cardValueText and m_cashRedeemItemInfo. Neither waits for the other, so the
 * redeem button can be usable while there is still no card.
 */
#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"
#include "game/server/ResponseRecords.h"

#include <memory>
#include <optional>

namespace Tesselle::UI::CashRedeem {

// The balance and the gift card on offer; redeemable from 20 up, following the balance live.
class UICashRedeemView : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Path = "CashRedeem/UICashRedeemView";
    static constexpr const char* SubmitViewPath = "CashRedeem/UICashRedeemSubmitView";
    static constexpr const char* BalanceFormat = "Your Balance: ${0}";
    // The lowest balance that turns redeemButton on, itself included.
    static constexpr float RedeemThreshold = 20;

    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> cardValueText;
    Engine::Ref<Engine::Text> descText;
    Engine::Ref<Engine::Text> balanceText;
    Engine::Ref<Engine::Button> redeemButton;
    // "My Redeem": the history, here until the settings page offers it.
    Engine::Ref<Engine::Button> historyButton;

    // The card on offer: none until the list arrives, or when it came empty.
    const std::optional<Server::CashRedeemItemInfo>& CashRedeemItemInfo() const {
        return m_cashRedeemItemInfo;
    }

    void OnRedeem();
    void OnCloseAction();
    void OnHistory();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("atlas", &UICashRedeemView::atlas);
        fields.AddRequired("closeButton", &UICashRedeemView::closeButton);
        fields.AddRequired("cardValueText", &UICashRedeemView::cardValueText);
        fields.Add("descText", &UICashRedeemView::descText);
        fields.AddRequired("balanceText", &UICashRedeemView::balanceText);
        fields.AddRequired("redeemButton", &UICashRedeemView::redeemButton);
        // Added as optional, so code that uses it must test it first, as Awake does.
        fields.Add("historyButton", &UICashRedeemView::historyButton);
    }

protected:
    void Awake() override;

private:
    void ShowBalance(float cash);
    // ListCards is static and keeps a Ref to test after its wait, since the page can close
    // meanwhile; OpenSubmit touches no member and needs only the card.
    static Engine::Task<void> ListCards(Engine::Ref<UICashRedeemView> view);
    static Engine::Task<void> OpenSubmit(std::optional<Server::CashRedeemItemInfo> card);

    // Written by ListCards alone and handed on as a copy, so the submit page keeps its own.
    std::optional<Server::CashRedeemItemInfo> m_cashRedeemItemInfo;
};

} // namespace Tesselle::UI::CashRedeem
