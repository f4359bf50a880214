#pragma once

#include "sdk/bridge/AdsBaseBridge.h"

#include <initializer_list>

namespace SDKBridge::Ads {

// Ads without any SDK: interstitials and rewarded videos are always ready and "play" at once,
// their whole run of messages delivered on the next frame (a rewarded video always rewards).
class DefaultAdsBridge : public AdsBaseBridge {
public:
    bool IsInitialized() override { return true; }

protected:
    bool IsRewardedVideoReady(const std::string&) override { return true; }
    void LoadRewardedVideo(const std::string& placement, const AdSettings* settings) override;
    void ShowRewardedVideo(const std::string& placement, const AdSettings* settings) override;
    void LoadInterstitial(const std::string& placement, const AdSettings* settings) override;
    bool IsInterstitialReady(const std::string&) override { return true; }
    void ShowInterstitial(const std::string& placement, const AdSettings* settings) override;
    void ShowBanner(const std::string& placement, const AdSettings* settings) override;
    void RemoveBanner(const std::string& placement) override;
    void LoadNative(const std::string& placement, const AdSettings* settings) override;
    bool IsNativeReady(const std::string&) override { return false; }
    void ShowNative(const std::string& placement, const AdSettings* settings) override;
    void RemoveNative(const std::string& placement) override;

private:
    void Enqueue(const std::string& placement, BridgeAdType adType,
                 std::initializer_list<BridgeAdState> states);
};

} // namespace SDKBridge::Ads
