/*
 * Reads the ad configuration from a JSON asset and provides the placeholder unit and a unit's log
 * text.
 */
#include "sdk/native/AdsConfig.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

#include <fstream>

namespace Orvane::Sdk {

AdUnit AdUnit::getUnKnownAdUnit() {
    AdUnit unit;
    unit.name = "unknown";
    unit.unit_id = "unknown";
    return unit;
}

std::string AdUnit::ToString() const {
    return nlohmann::json(*this).dump();
}

std::shared_ptr<const AdsConfig> AdsConfig::Load() {
    const Engine::AssetSystem& assets = Engine::MainLoop::Get().Service<Engine::AssetSystem>();
    const std::string path = ResourcePath(getPlatform());
    // For the platform "Android" this is Resources/Orvane/Android/Ads.asset under the asset root.
    std::ifstream file(assets.Root() / "Resources" / (path + ".asset"));
    if (!file) {
        Engine::Log::Warning("built-in resource not found: " + path);
        return nullptr;
    }
    // Only a file that can't be opened gives null; text that isn't valid JSON makes parse throw.
    return std::make_shared<const AdsConfig>(nlohmann::json::parse(file).get<AdsConfig>());
}

} // namespace Orvane::Sdk
