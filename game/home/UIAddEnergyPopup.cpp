/*
 * Refills energy in return for a rewarded video. Start wires the two buttons, and OnAdRewarded
 * raises the local energy, rechecks the cooldown, reports to the server and closes the popup
 * without waiting for the reply.
 */
#include "game/home/UIAddEnergyPopup.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIExtensionBinding.h"
#include "framework/ui/UIManager.h"
#include "game/data/PlayerData.h"
#include "game/server/ServerManager.h"
#include "sdk/bridge/AdsButton.h"

namespace Tesselle::UI::Game {

Engine::Task<Engine::Ref<UIAddEnergyPopup>> UIAddEnergyPopup::Show() {
    Engine::Task<Engine::Ref<UIAddEnergyPopup>> opening =
        KorvoFramework::UI::UIManager::Instance()->OpenUIAsync<UIAddEnergyPopup>(Path, nullptr, {});
    Engine::Ref<UIAddEnergyPopup> popup = co_await opening;
    co_return popup;
}

void UIAddEnergyPopup::Start() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        m_CloseBtn.Get(), [this] { CloseAsyncForget(); }, this, 0.5);
    // The refill is always allowed; the reward comes after any the template gave.
    m_WatchAdBtn->ShouldShowAd = [] { return true; };
    // Moved out before the handler is replaced and then copied into the new one, so the earlier
    // reward action is not lost. It may be empty, hence the check inside.
    std::function<void()> earlier = std::move(m_WatchAdBtn->OnAdRewarded);
    m_WatchAdBtn->OnAdRewarded = [this, earlier] {
        if (earlier)
            earlier();
        OnAdRewarded();
    };
}

void UIAddEnergyPopup::OnAdRewarded() {
    Data::PlayerData& player = Data::PlayerData::Instance();
    if (!player.CrushInfo) {
        // Only reachable offline, where energy is neither shown nor spent.
        Engine::Log::Warning("energy refill without the server's energy rules: nothing added");
        CloseAsyncForget();
        return;
    }
    // The sum is not capped at full: with full at 5, energy 4 and a refill of 3 give 7.
    player.SP().SetValue(player.SP().Value() + player.CrushInfo->config.sp_add_count);
    // Has to follow the change, because it compares the new energy with full and stops the
    // cooldown once full is reached.
    player.CheckSPEnterCD();
    Server::ServerManager::AddSPAsync().Forget();
    CloseAsyncForget();
}

void UIAddEnergyPopup::DeclareFields(Engine::FieldList<UIAddEnergyPopup>& fields) {
    UIBasePage::DeclareFields(fields);
    fields.AddRequired("m_CloseBtn", &UIAddEnergyPopup::m_CloseBtn);
    fields.AddRequired("m_WatchAdBtn", &UIAddEnergyPopup::m_WatchAdBtn);
}

} // namespace Tesselle::UI::Game
