/*
 * Handles the board page's prop buttons and its score glow. A press plays the click and tries to
 * take one from the matching counter in PlayerData. If that works, the controller's handler for
 * the prop runs; if not, the popup for that prop opens. The popup gets a callback that adds to the
 * same counters, so spending and earning meet in PlayerData and the page keeps no count of its
 * own.
 */
#include "game/board/UIGamePage.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/UIManager.h"
#include "game/board/UIGameController.h"
#include "game/board/UIGamePropPopup.h"
#include "game/data/PlayerData.h"
#include "sdk/bridge/EventAnalysisUtil.h"

namespace Tesselle::UI::Game {

namespace {

using Data::PlayerData;

void PlayClick() { KorvoFramework::Audio::AudioManager::Instance()->PlaySound(UIGamePage::ClickSound); }

// Refresh leaves the switch by break, so a value outside the enum also ends at the final return
// and gets the refresh counter.
Engine::IntReactiveProperty& CounterOf(GamePropType type) {
    PlayerData& player = PlayerData::Instance();
    switch (type) {
    case GamePropType::Change:
        return player.PropChangeInfo();
    case GamePropType::Hammer:
        return player.PropHammerInfo();
    case GamePropType::Refresh:
        break;
    }
    return player.PropRefreshInfo();
}

// Spends one prop of `type` when there is one.
bool Spend(GamePropType type) {
    Engine::IntReactiveProperty& counter = CounterOf(type);
    // With a count of 1 the first press stores 0 and succeeds; the next one finds 0 and changes
    // nothing.
    if (counter.Value() <= 0)
        return false;
    counter.SetValue(counter.Value() - 1);
    return true;
}

} // namespace

void UIGamePage::PlayScoreAni() {
    if (!collectPoint)
        return;
    collectPoint->GetGameObject().SetActive(true);
    collectPoint->PlayScoreAni();
}

void UIGamePage::OnRefreshClicked() {
    PlayClick();
    if (Spend(GamePropType::Refresh)) {
        UIGameController::Instance()->OnRefreshClicked();
        return;
    }
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_refresh_click");
    ShowPropDescPopup(GamePropType::Refresh).Forget();
}

void UIGamePage::OnHammerClicked() {
    PlayClick();
    if (Spend(GamePropType::Hammer)) {
        UIGameController::Instance()->OnHammerClicked();
        return;
    }
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_crush_click");
    ShowPropDescPopup(GamePropType::Hammer).Forget();
}

void UIGamePage::OnChangeClicked() {
    PlayClick();
    if (Spend(GamePropType::Change)) {
        UIGameController::Instance()->OnChangeClicked();
        return;
    }
    DescribeChangeProp().Forget();
}

// Waits for the popup task to finish before tracing, whereas the other two buttons trace first and
// leave the popup running.
Engine::Task<void> UIGamePage::DescribeChangeProp() {
    Engine::Task<void> describing = ShowPropDescPopup(GamePropType::Change);
    co_await describing;
    Util::EventAnalysisUtil::TraceVEvent("cus_tool_change_color_click");
}

Engine::Task<void> UIGamePage::ShowPropDescPopup(GamePropType type) {
    PlayClick();
    KorvoFramework::Objects arguments = KorvoFramework::BoxAll(type);
    Engine::Task<Engine::Ref<UIGamePropPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIGamePropPopup>(PropPopupPath, {},
                                                                                std::move(arguments));
    Engine::Ref<UIGamePropPopup> popup = co_await opening;
    // The reference can come back empty, and then there is nothing to hook up. The callback
    // captures nothing, so it does not depend on this page staying alive, and it credits the prop
    // it is passed, not `type`.
    if (popup)
        popup->OnGetPropAction = [](GamePropType earned) {
            Engine::IntReactiveProperty& counter = CounterOf(earned);
            counter.SetValue(counter.Value() + 1);
        };
}

} // namespace Tesselle::UI::Game
