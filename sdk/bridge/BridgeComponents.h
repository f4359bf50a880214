#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::SDK::Ads {

// Registers the bridge's component type, the rewarded-video button "AdsButton".
void RegisterBridgeComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::SDK::Ads
