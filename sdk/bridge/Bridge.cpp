/*
 * Chooses one ad implementation when the singleton wakes and passes the game's ad calls on to it
 * unchanged. The choice depends on whether a native SDK is present; from then on the methods work
 * through m_AdsBridge alone.
 */
#include "sdk/bridge/Bridge.h"

#include "engine/core/Log.h"
#include "sdk/bridge/DefaultAdsBridge.h"
#include "sdk/bridge/OrvaneAdsSDKBridge.h"
#include "sdk/native/SdkManager.h"

namespace SDKBridge {

// Sets m_AdsBridge, which the forwarding methods dereference without a check, so it has to run
// before any of them.
void Bridge::Awake() {
    // A phone always has the SDK; a desktop has it only when a stand-in was provided.
    if (!Orvane::Sdk::SdkManager::HasNativeSdk()) {
        CreateDefaultBridge();
        return;
    }
    // The manager becomes a component of this same object; the ad bridge gets a plain pointer to
    // it and does not own it.
    Orvane::Sdk::SdkManager* sdk = GetGameObject().AddComponent<Orvane::Sdk::SdkManager>();
    m_AdsBridge = std::make_unique<OrvaneAdsSDKBridge>(sdk);
    Engine::Log::Info("Bridge: ad bridge on the native SDK");
}

void Bridge::CreateDefaultBridge() {
    m_AdsBridge = std::make_unique<Ads::DefaultAdsBridge>();
    Engine::Log::Info("Bridge: simulated ad and event bridges");
}

void Bridge::Update() {
    // Queued ad messages reach their listeners from here, once per frame.
    m_AdsBridge->Tick();
}

void Bridge::LoadAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings) {
    m_AdsBridge->LoadAds(placement, adType, settings);
}

bool Bridge::IsAdReady(const std::string& placement, BridgeAdType adType) {
    return m_AdsBridge->IsAdReady(placement, adType);
}

void Bridge::ShowAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings) {
    m_AdsBridge->ShowAd(placement, adType, settings);
}

void Bridge::CloseAd(const std::string& placement, BridgeAdType adType) {
    m_AdsBridge->CloseAd(placement, adType);
}

AdMessageListennerToken Bridge::RegesterAdState(const std::string& placement, BridgeAdType adType,
                                                AdMessageCallback onAdMessage) {
    return m_AdsBridge->RegesterAdState(placement, adType, std::move(onAdMessage));
}

void Bridge::UnRegisterAdState(const AdMessageListennerToken& token) {
    m_AdsBridge->UnRegisterAdState(token);
}

} // namespace SDKBridge
