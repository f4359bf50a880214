#include "sdk/bridge/AdsHelper.h"

#include "engine/core/Log.h"

namespace Tesselle::SDK::Ads {

AdsHelper::AdsHelper() {
    Engine::Log::Info("AdsHelper: ready");
}

} // namespace Tesselle::SDK::Ads
