/*
 * Sits between the game and the SDK manager as both ad bridge and SDK listener. Requests go out
 * through the protected overrides. Callbacks come in through the public listener methods and meet
 * in Queue, which converts the SDK's unit to a message and adds it to the base class's queue. The
 * game's listeners hear of it when the queue is delivered, not inside the SDK's callback.
 */
#pragma once

#include "sdk/bridge/AdsBaseBridge.h"
#include "sdk/native/IAdListener.h"
#include "sdk/native/SdkManager.h"

namespace SDKBridge {

// Ads through the native SDK: readiness, loads and shows go to SdkManager, and its callbacks
// come back as state messages. Native ads are never "ready" here: pages show them through
// SdkManager directly.
class OrvaneAdsSDKBridge : public Ads::AdsBaseBridge, public Orvane::Sdk::IAdListener {
public:
    // Accepts null: the bridge then stays uninitialised and its requests have no effect.
    explicit OrvaneAdsSDKBridge(Orvane::Sdk::SdkManager* sdk);
    ~OrvaneAdsSDKBridge() override;

    bool IsInitialized() override { return m_Sdk && m_Sdk->IsAdsReady(); }

    void Ready(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Ready); }
    void Shown(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Shown); }
    void Opened(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Opened); }
    void Clicked(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Clicked); }
    void Closed(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Closed); }
    // The error code and text are dropped; listeners learn the ad type, the placement and the
    // Error state.
    void Error(const Orvane::Sdk::AdUnit& unit, int, const std::string&) override {
        Queue(unit, BridgeAdState::Error);
    }
    // The spelling is that of the IAdListener method it overrides, so the two can only be renamed
    // together.
    void Rewared(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Rewarded); }
    void Playended(const Orvane::Sdk::AdUnit& unit) override { Queue(unit, BridgeAdState::Playended); }

    static AdsStateMessage AdUnit2AdStateMessage(const Orvane::Sdk::AdUnit& unit, BridgeAdState state);

protected:
    bool IsRewardedVideoReady(const std::string& placement) override;
    void LoadRewardedVideo(const std::string& placement, const AdSettings*) override;
    void ShowRewardedVideo(const std::string& placement, const AdSettings*) override;
    void LoadInterstitial(const std::string& placement, const AdSettings*) override;
    bool IsInterstitialReady(const std::string& placement) override;
    void ShowInterstitial(const std::string& placement, const AdSettings*) override;
    // Banner calls are accepted and do nothing: no message is queued, so a caller must not wait
    // for Shown or Closed.
    void ShowBanner(const std::string&, const AdSettings*) override {}
    void RemoveBanner(const std::string&) override {}
    // Does nothing, and ShowNative does not depend on it: that call goes to the manager without an
    // earlier load.
    void LoadNative(const std::string&, const AdSettings*) override {}
    bool IsNativeReady(const std::string&) override { return false; }
    void ShowNative(const std::string& placement, const AdSettings* settings) override;
    void RemoveNative(const std::string& placement) override;

private:
    void Queue(const Orvane::Sdk::AdUnit& unit, BridgeAdState state) {
        EnqueueAdState(AdUnit2AdStateMessage(unit, state));
    }

    // Not owned and possibly null, hence the test before each use. The destructor unregisters this
    // object from it.
    Orvane::Sdk::SdkManager* m_Sdk;
};

} // namespace SDKBridge
