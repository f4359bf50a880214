/*
 * Registers the cash bar type under the name "UIPandaBar", which its templates must use.
 */
#include "game/redeem/RedeemComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/redeem/UIPandaBar.h"

namespace Tesselle::UI::Common {

void RegisterRedeemComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIPandaBar>("UIPandaBar");
}

} // namespace Tesselle::UI::Common
