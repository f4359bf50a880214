/*
 * Enters the bridge's two component classes in the engine's registry, each under a string equal to
 * its class name.
 */
#include "sdk/bridge/BridgeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/bridge/AdsButton.h"
#include "sdk/bridge/NativeAdsView.h"

namespace Tesselle::SDK::Ads {

void RegisterBridgeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AdsButton>("AdsButton");
    registry.Register<NativeAdsView>("NativeAdsView");
}

} // namespace Tesselle::SDK::Ads
