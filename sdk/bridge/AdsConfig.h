#pragma once

#include "framework/core/SceneSingleton.h"

#include <cstdint>

namespace Tesselle::SDK::Ads {

// The ad pacing numbers: defaults here, overwritten at loading from the server's game
// configuration. A persistent scene singleton.
class AdsConfig : public KorvoFramework::SceneSingleton<AdsConfig> {
public:
    // Seconds after the last interstitial or rewarded video before an interstitial.
    std::int32_t PublicAdCdTime = 0;
    // Seconds after the last interstitial before another.
    std::int32_t InterAdCdTime = 0;
    // The lowest level at which the fallback interstitials show.
    std::int32_t InterAdStartLevel = 3;
    // Kept, not read.
    std::int32_t BannerAdRefreshTime = 30;
    // The lowest level at which native ads show.
    std::int32_t BannerAdStartLevel = 3;
};

} // namespace Tesselle::SDK::Ads
