/*
 * Registers three popup types under fixed string names; templates refer to these strings, so
 * changing one breaks the templates that use it.
 */
#include "game/pages/GamePagesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/pages/UINetworkPopup.h"
#include "game/pages/UIRemindPopup.h"
#include "game/pages/UIToastPopup.h"

namespace Tesselle::UI {

void RegisterGamePagesComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Common::UIToastPopup>("UIToastPopup");
    registry.Register<Common::UIRemindPopup>("UIRemindPopup");
    registry.Register<Common::UINetworkPopup>("UINetworkPopup");
}

} // namespace Tesselle::UI
