/*
 * Gathers the component registrations of the engine, framework, SDK bridge and game into one call.
 * Start-up's own three types are registered here directly; the other modules bring their own
 * functions. A new module's types reach the scenes only once its function is called from
 * RegisterAllGameComponents.
 */
#include "game/startup/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/FrameworkUIComponents.h"
#include "game/board/GameBoardComponents.h"
#include "game/home/GameHomeComponents.h"
#include "game/levelup/LevelUpComponents.h"
#include "game/pages/GamePagesComponents.h"
#include "game/pages/cashredeem/CashRedeemComponents.h"
#include "game/redeem/RedeemComponents.h"
#include "game/shop/ShopComponents.h"
#include "game/startup/GameStarter.h"
#include "game/startup/UIBlock.h"
#include "game/startup/UILoading.h"
#include "sdk/bridge/BridgeComponents.h"

namespace Tesselle {

// The strings are the names that scenes and templates use, so changing one means changing the
// assets that name it.
void RegisterStartupComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GameStarter>("GameStarter");
    registry.Register<UILoading>("UILoading");
    registry.Register<UIBlock>("UIBlock");
}

// Runs to completion before a scene is loaded, as GameBoot does, so that the scene's types are
// already known.
void RegisterAllGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterSceneComponents(registry);
    Engine::RegisterUiComponents(registry);
    KorvoFramework::UI::RegisterFrameworkUIComponents(registry);
    SDK::Ads::RegisterBridgeComponents(registry);
    UI::Common::RegisterRedeemComponents(registry);
    UI::RegisterGamePagesComponents(registry);
    UI::CashRedeem::RegisterCashRedeemComponents(registry);
    UI::Game::RegisterGameBoardComponents(registry);
    UI::Game::RegisterGameHomeComponents(registry);
    UI::Shop::RegisterShopComponents(registry);
    Upgrade::RegisterLevelUpComponents(registry);
    RegisterStartupComponents(registry);
}

} // namespace Tesselle
