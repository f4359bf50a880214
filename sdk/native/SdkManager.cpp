/*
 * Wires the game to the native SDK and delivers its ad callbacks. UseNativeSdk stores the two
 * native objects, Awake builds the four managers on them, and from then on the public calls go to
 * the matching manager. In the other direction, sendAdListenerCallBackWithQune takes sessions from
 * AdsHelper's queue and turns them into IAdListener calls. UseNativeSdk must therefore come before
 * Awake, and Awake before any forwarded call.
 */
#include "sdk/native/SdkManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sdk/native/AdsAndroidManager.h"
#include "sdk/native/AdsHelper.h"
#include "sdk/native/EventTrackerAndroidManager.h"
#include "sdk/native/RemoteConfigAndroidManager.h"
#include "sdk/native/SupportAndroidManager.h"

#include <stdexcept>

namespace Orvane::Sdk {
namespace {

struct NativeSdk {
    std::shared_ptr<Native::AdsBridge> ads;
    std::shared_ptr<Native::PellamBridge> services;
};

// Created on first use with both pointers null, which HasNativeSdk reports as false.
NativeSdk& Pending() {
    static NativeSdk sdk;
    return sdk;
}

} // namespace

SdkManager* SdkManager::INSTANCE = nullptr;

void SdkManager::UseNativeSdk(std::shared_ptr<Native::AdsBridge> ads,
                              std::shared_ptr<Native::PellamBridge> services) {
    Pending() = NativeSdk{std::move(ads), std::move(services)};
}

bool SdkManager::HasNativeSdk() {
    // Both objects are required; one alone does not count.
    return Pending().ads && Pending().services;
}

void SdkManager::Awake() {
    // Checked before anything is changed, so a failed Awake leaves the old INSTANCE and the queued
    // callbacks alone.
    if (!HasNativeSdk())
        throw std::logic_error("SdkManager: no native SDK to wire");
    GetGameObject().SetName("(singleton)SdkManager");
    Engine::World::Get().DontDestroyOnLoad(GetGameObject());
    INSTANCE = this;
    // Callbacks of an earlier run of the SDK must not reach this one.
    AdsHelper::ClearCallbacks();
    // The pointers are copied, not moved out, so Pending() stays filled and a later SdkManager can
    // be wired to the same objects.
    iAds = std::make_unique<AdsAndroidManager>(Pending().ads);
    iEvent = std::make_unique<EventTrackerAndroidManager>(Pending().services);
    iRemoteConfig = std::make_unique<RemoteConfigAndroidManager>(Pending().services);
    iSupport = std::make_unique<SupportAndroidManager>(Pending().services);
}

void SdkManager::OnDestroy() {
    // If a second SdkManager has already run Awake, INSTANCE points to that one, and destroying
    // the first must not clear it.
    if (INSTANCE == this)
        INSTANCE = nullptr;
}

bool SdkManager::IsRewardedVideoReady(const std::string& placementName) {
    return iAds->IsRewardedVideoReady(placementName);
}

bool SdkManager::IsInterstitialReady(const std::string& placementName) {
    return iAds->IsInterstitialReady(placementName);
}

void SdkManager::LoadInterstitial(const std::string& placementName) {
    Engine::Log::Info("SdkManager Load inter " + placementName);
    iAds->LoadInterstitial(placementName);
}

bool SdkManager::IsOfferWallReady(const std::string& placementName) {
    return iAds->IsOfferWallReady(placementName);
}

void SdkManager::ShowNativeAd(const std::string& placementName,
                              const OrvaneNativeAdViewAttributes& attributes) {
    iAds->ShowNativeAd(placementName, attributes);
}

void SdkManager::LogFireBaseEvent(const std::string& eventName, const std::string& json) {
    iEvent->LogFireBaseEvent(eventName, json);
}

void SdkManager::LogAppsFlyerEvent(const std::string& eventName, const std::string& json) {
    iEvent->LogAppsFlyerEvent(eventName, json);
}

void SdkManager::LogGameAnalyticEvent(const std::string& eventName, double value) {
    iEvent->LogGameAnalyticEvent(eventName, value);
}

void SdkManager::LogGameAnalyticGameProgress(int state, const std::string& world, const std::string& stage,
                                             const std::string& level, int score) {
    iEvent->LogGameAnalyticGameProgress(state, world, stage, level, score);
}

void SdkManager::SetGameAnalyticCustomDimension(int i, const std::string& dimension) {
    iEvent->SetGameAnalyticCustomDimension(i, dimension);
}

std::string SdkManager::getKeychainValueWithKey(const std::string& key) {
    return iSupport->getKeychainValueWithKey(key);
}

void SdkManager::setKeychainValue(const std::string& key, const std::string& value) {
    iSupport->setKeychainValue(key, value);
}

void SdkManager::sendAdListenerCallBackWithQune() {
    // Takes at most one session, so shown, rewarded and closed queued together reach the listener
    // over three frames. A session that is dropped below uses up its frame too.
    std::optional<CallBackSession> session = AdsHelper::TakeOldest();
    if (!session)
        return;
    if (!session->unit) {
        Engine::Log::Info("ad callback without a configured unit: dropped");
        return;
    }
    // The session has already left the queue, so a callback that arrives while no listener is set
    // is lost, not held back.
    if (!mAdListener)
        return;
    // Refers into the local session, so it is valid only during the listener's call; a listener
    // that needs the unit later must copy it.
    const AdUnit& unit = *session->unit;
    switch (session->action) {
    case AdAction::ready:
        mAdListener->Ready(unit);
        break;
    case AdAction::shown:
        mAdListener->Shown(unit);
        break;
    case AdAction::opened:
        mAdListener->Opened(unit);
        break;
    case AdAction::clicked:
        mAdListener->Clicked(unit);
        break;
    case AdAction::closed:
        mAdListener->Closed(unit);
        break;
    case AdAction::error:
        mAdListener->Error(unit, session->errorCode, session->errorMessage);
        break;
    case AdAction::playended:
        mAdListener->Playended(unit);
        break;
    case AdAction::rewarded:
        mAdListener->Rewared(unit);
        break;
    // Logged only; IAdListener has no method for it.
    case AdAction::unknown:
        Engine::Log::Info("AdAction Unknown");
        break;
    }
}

} // namespace Orvane::Sdk
