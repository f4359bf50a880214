/*
 * Brings the game's controllers, page manager and ad hooks up in two steps. Awake starts the
 * controllers, makes the page manager and connects the request overlay; Start sets up the bridge
 * and gives the ad helper its callbacks.
 */
#include "game/startup/GameStarter.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UIManager.h"
#include "game/board/UIGameController.h"
#include "game/data/PlayerData.h"
#include "game/pages/UIToastPopup.h"
#include "game/server/ServerManager.h"
#include "game/startup/UIBlock.h"
#include "game/levelup/UpgradeController.h"
#include "sdk/bridge/AdsHelper.h"
#include "sdk/bridge/Bridge.h"

namespace Tesselle {

void GameStarter::Awake() {
    StartModuels();
    // Made now, the page manager adopts the boot scene's loading page, which starts loading.
    KorvoFramework::UI::UIManager::Instance();
    Engine::Time::SetTargetFrameRate(TargetFrameRate);
    InitBlock();
}

void GameStarter::Start() {
    SDKBridge::Bridge::Instance();
    SDK::Ads::AdsHelper& ads = SDK::Ads::AdsHelper::Instance();
    // The level is read at each call, so the ad helper sees the current value and not the one at
    // start-up.
    ads.PlayerLevel = [] { return Data::PlayerData::Instance().LevelInfo().Value(); };
    ads.ShowToast = [](const std::string& message) { UI::Common::UIToastPopup::Show(message); };
}

void GameStarter::StartModuels() {
    UI::Game::UIGameController::Instance()->OnGameStart();
    Upgrade::UpgradeController::Instance()->OnGameStart();
}

void GameStarter::InitBlock() {
    // Bound to the page manager because this component goes away with the boot scene, and requests
    // after that still need the overlay.
    Engine::Lifetime& managerLifetime = KorvoFramework::UI::UIManager::Instance()->GetLifetime();
    Server::ServerManager::onRequest().Subscribe(&UIBlock::OnRequest).AddTo(managerLifetime);
    Server::ServerManager::onResponse().Subscribe(&UIBlock::OnResponse).AddTo(managerLifetime);
}

} // namespace Tesselle
