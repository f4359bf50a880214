#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::SDK::Ads {

// Registers the bridge's component types: the rewarded-video button "AdsButton" and the
// native ad page "NativeAdsView".
void RegisterBridgeComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::SDK::Ads
