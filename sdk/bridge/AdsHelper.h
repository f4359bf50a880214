#pragma once

#include "framework/core/PlainSingleton.h"

namespace Tesselle::SDK::Ads {

// Stand-in for the game's ad policy object: made on first access, it only logs that it is
// there until ad pacing and preloading are built on the bridge.
class AdsHelper : public KorvoFramework::PlainSingleton<AdsHelper> {
public:
    AdsHelper();
};

} // namespace Tesselle::SDK::Ads
