/*
 * Registers the level-up controller and both reward popups with the component registry, each under
 * a string name.
 */
#include "game/levelup/LevelUpComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/levelup/UIDollorRewardPopup.h"
#include "game/levelup/UIUpgradeLevelRewardPopup.h"
#include "game/levelup/UpgradeController.h"

namespace Tesselle::Upgrade {

void RegisterLevelUpComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UpgradeController>("UpgradeController");
    registry.Register<UIUpgradeLevelRewardPopup>("UIUpgradeLevelRewardPopup");
    // The registered name leaves out the namespace, which differs here from the other two.
    registry.Register<UI::Shop::UIDollorRewardPopup>("UIDollorRewardPopup");
}

} // namespace Tesselle::Upgrade
