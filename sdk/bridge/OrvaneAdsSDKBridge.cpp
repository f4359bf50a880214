/*
 * Passes ad requests to the native SDK's manager by placement name and listens to that manager for
 * as long as the bridge lives. The forwarders test m_Sdk first, so with a null manager loads and
 * shows do nothing and readiness is false. Outcomes are not returned by these calls; they arrive
 * through the listener methods and leave as state messages.
 */
#include "sdk/bridge/OrvaneAdsSDKBridge.h"

namespace SDKBridge {

using Orvane::Sdk::AdType;

OrvaneAdsSDKBridge::OrvaneAdsSDKBridge(Orvane::Sdk::SdkManager* sdk) : m_Sdk(sdk) {
    if (m_Sdk)
        m_Sdk->SetAdListener(this);
}

// The instance check compares pointers without touching the manager, so one that is no longer the
// current instance is left alone.
OrvaneAdsSDKBridge::~OrvaneAdsSDKBridge() {
    // The manager may outlive this bridge: it must not call back into it.
    if (m_Sdk && Orvane::Sdk::SdkManager::getInstance() == m_Sdk)
        m_Sdk->SetAdListener(nullptr);
}

AdsStateMessage OrvaneAdsSDKBridge::AdUnit2AdStateMessage(const Orvane::Sdk::AdUnit& unit,
                                                          BridgeAdState state) {
    // A unit type without a case below keeps Unknown; the message is still built and carries the
    // placement name.
    BridgeAdType type = BridgeAdType::Unknown;
    switch (unit.type) {
    case AdType::rewarded:
        type = BridgeAdType::RewardedVideo;
        break;
    case AdType::inter:
        type = BridgeAdType::Interstitial;
        break;
    case AdType::banner:
        type = BridgeAdType::Banner;
        break;
    case AdType::offerwall:
        type = BridgeAdType::Offerwall;
        break;
    default:
        break;
    }
    return AdsStateMessage(type, state, unit.name, 0, "");
}

bool OrvaneAdsSDKBridge::IsRewardedVideoReady(const std::string& placement) {
    return m_Sdk && m_Sdk->IsRewardedVideoReady(placement);
}

// The settings are ignored for rewarded videos and interstitials; ShowNative is the method that
// reads them.
void OrvaneAdsSDKBridge::LoadRewardedVideo(const std::string& placement, const AdSettings*) {
    if (m_Sdk)
        m_Sdk->LoadRewardVideo(placement);
}

void OrvaneAdsSDKBridge::ShowRewardedVideo(const std::string& placement, const AdSettings*) {
    if (m_Sdk)
        m_Sdk->ShowRewardedVideo(placement);
}

void OrvaneAdsSDKBridge::LoadInterstitial(const std::string& placement, const AdSettings*) {
    if (m_Sdk)
        m_Sdk->LoadInterstitial(placement);
}

bool OrvaneAdsSDKBridge::IsInterstitialReady(const std::string& placement) {
    return m_Sdk && m_Sdk->IsInterstitialReady(placement);
}

void OrvaneAdsSDKBridge::ShowInterstitial(const std::string& placement, const AdSettings*) {
    if (m_Sdk)
        m_Sdk->ShowInterstitial(placement);
}

void OrvaneAdsSDKBridge::ShowNative(const std::string& placement, const AdSettings* settings) {
    // Without settings, or with orvaneNativeAttr unset, the show is dropped silently, as there are
    // no attributes to pass on.
    if (m_Sdk && settings && settings->orvaneNativeAttr)
        m_Sdk->ShowNativeAd(placement, *settings->orvaneNativeAttr);
}

void OrvaneAdsSDKBridge::RemoveNative(const std::string& placement) {
    if (m_Sdk)
        m_Sdk->RemoveNativeAd(placement);
}

} // namespace SDKBridge
