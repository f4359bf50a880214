#pragma once

#include "sdk/bridge/AdStates.h"

#include <string>

namespace SDKBridge {

// The ad side of the bridge: what the game asks of ads, whichever implementation serves them.
// Main thread only.
class IAdsBridge {
public:
    virtual ~IAdsBridge() = default;

    virtual bool IsInitialized() = 0;
    virtual bool IsAdReady(const std::string& placement, BridgeAdType adType) = 0;
    virtual void LoadAds(const std::string& placement, BridgeAdType adType, const AdSettings* settings) = 0;
    virtual void ShowAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings) = 0;
    virtual void CloseAd(const std::string& placement, BridgeAdType adType) = 0;
    // Registers `onAdMessage` for the placement and type (placement "" and Unknown: every message);
    // takes effect from the next delivery pass. When the ad is ready, calls it at once with Ready.
    virtual AdMessageListennerToken RegesterAdState(const std::string& placement, BridgeAdType adType,
                                                    AdMessageCallback onAdMessage) = 0;
    // Ends the registration after the next delivery pass.
    virtual void UnRegisterAdState(const AdMessageListennerToken& token) = 0;
    // Once per frame: delivers the queued messages.
    virtual void Tick() = 0;
};

} // namespace SDKBridge
