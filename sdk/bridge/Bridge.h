#pragma once

#include "framework/core/SceneSingleton.h"
#include "sdk/bridge/IAdsBridge.h"

#include <memory>
#include <string>

namespace SDKBridge {

// The game's one entry to ads: a persistent scene singleton that picks the ad bridge when it
// is made (the simulated one on a desktop) and delivers the ad messages once per frame.
class Bridge : public KorvoFramework::SceneSingleton<Bridge> {
public:
    IAdsBridge& AdsBridge() { return *m_AdsBridge; }
    // Replaces the ad bridge chosen at creation (listeners of the old one are dropped).
    void SetAdsBridge(std::unique_ptr<IAdsBridge> bridge) { m_AdsBridge = std::move(bridge); }
    bool IsAdsInitialized() { return m_AdsBridge->IsInitialized(); }
    void LoadAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings = nullptr);
    bool IsAdReady(const std::string& placement, BridgeAdType adType);
    void ShowAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings = nullptr);
    void CloseAd(const std::string& placement, BridgeAdType adType);
    AdMessageListennerToken RegesterAdState(const std::string& placement, BridgeAdType adType,
                                            AdMessageCallback onAdMessage);
    void UnRegisterAdState(const AdMessageListennerToken& token);

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateDefaultBridge();

    std::unique_ptr<IAdsBridge> m_AdsBridge;
};

} // namespace SDKBridge
