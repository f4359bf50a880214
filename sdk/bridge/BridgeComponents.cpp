#include "sdk/bridge/BridgeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/bridge/AdsButton.h"

namespace Tesselle::SDK::Ads {

void RegisterBridgeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AdsButton>("AdsButton");
}

} // namespace Tesselle::SDK::Ads
