#include "game/startup/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/FrameworkUIComponents.h"
#include "game/board/GameBoardComponents.h"
#include "game/home/GameHomeComponents.h"
#include "game/pages/GamePagesComponents.h"
#include "game/redeem/UIPandaBar.h"
#include "game/startup/GameStarter.h"
#include "game/startup/UIBlock.h"
#include "game/startup/UILoading.h"
#include "sdk/bridge/AdsButton.h"

namespace Tesselle {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterSceneComponents(registry);
    Engine::RegisterUiComponents(registry);
    KorvoFramework::UI::RegisterFrameworkUIComponents(registry);
    UI::Game::RegisterGameBoardComponents(registry);
    UI::Game::RegisterGameHomeComponents(registry);
    UI::RegisterGamePagesComponents(registry);
    registry.Register<GameStarter>("GameStarter");
    registry.Register<UILoading>("UILoading");
    registry.Register<UIBlock>("UIBlock");
    registry.Register<UI::Common::UIPandaBar>("UIPandaBar");
    registry.Register<SDK::Ads::AdsButton>("AdsButton");
}

} // namespace Tesselle
