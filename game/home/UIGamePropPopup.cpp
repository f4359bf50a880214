/*
 * Shows one prop's icon and description, and passes a rewarded video on to OnGetPropAction; no
 * prop count is changed here. Awake wires the buttons, then the type OnCreate reads from its first
 * argument is stored and decides what that callback receives and which event is traced on the
 * reward. All three button handlers play the click and close the popup.
 */
#include "game/home/UIGamePropPopup.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIExtensionBinding.h"
#include "game/home/UIGamePage.h"
#include "game/shop/UIToolsShop.h"
#include "sdk/bridge/EventAnalysisUtil.h"

namespace Tesselle::UI::Game {

namespace {

void PlayClick() {
    KorvoFramework::Audio::AudioManager::Instance()->PlaySound(UIGamePage::ClickSound);
}

struct PropEvents {
    const char* shown;
    const char* earned;
};

// Refresh leaves the switch for the final return, so a value outside the three cases also gets the
// refresh events.
PropEvents EventsOf(GamePropType type) {
    switch (type) {
    case GamePropType::Hammer:
        return {"cus_tool_crush_show", "cus_tool_crush_get_click"};
    case GamePropType::Change:
        return {"cus_tool_change_color_show", "cus_tool_change_color_get_click"};
    case GamePropType::Refresh:
        break;
    }
    return {"cus_tool_refresh_show", "cus_tool_refresh_get_click"};
}

} // namespace

void UIGamePropPopup::Awake() {
    Engine::Ref<UIGamePropPopup> self = this;
    GetPropButton->OnAdRewarded = [self] {
        // A reward reported when the reference no longer holds the popup is dropped.
        if (self)
            self->OnGetPropClicked();
    };
    GetPropButton->adPlacement = AdPlacement;
    if (Engine::Image* look = GetPropButton->GetComponent<Engine::Image>())
        look->SetSprite(GetButtonEnSprite);
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        CloseButton.Get(), [this] { OnCloseClicked(); }, this, 0.5);
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        ShopButton.Get(), [this] { OnShopClicked(); }, this, 0.5);
}

void UIGamePropPopup::SetCurrentPropType(GamePropType type) {
    m_CurrentPropType = type;
    PropIcon->SetSprite(PropConfig->GetPropIcon(type));
    PropDescLbl->SetText(PropConfig->GetPropDescUS(type));
}

void UIGamePropPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    const std::optional<GamePropType> type = KorvoFramework::Unbox<GamePropType>(objects, 0);
    // Without a prop type the popup keeps its current icon, text and type, and no show event is
    // traced.
    if (!type)
        return;
    SetCurrentPropType(*type);
    Util::EventAnalysisUtil::TraceVEvent(EventsOf(*type).shown);
}

void UIGamePropPopup::OnGetPropClicked() {
    PlayClick();
    // Calling an empty std::function would throw, so with no callback set the reward is still
    // traced and the popup still closes.
    if (OnGetPropAction)
        OnGetPropAction(m_CurrentPropType);
    Util::EventAnalysisUtil::TraceVEvent(EventsOf(m_CurrentPropType).earned);
    Close();
}

void UIGamePropPopup::OnCloseClicked() {
    PlayClick();
    Close();
}

void UIGamePropPopup::OnShopClicked() {
    PlayClick();
    Close();
    KorvoFramework::UI::UIManager::Instance()->OpenUIAsyncForget(Shop::UIToolsShop::Path, {});
}

} // namespace Tesselle::UI::Game
