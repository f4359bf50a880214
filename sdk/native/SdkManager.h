/*
 * Gives the game one object for ads, analytics, remote configuration and device services.
 * SdkManager implements the four interfaces itself and forwards to a private manager of the same
 * interface, so callers can hold it as an IAds or an ISupport without knowing what is behind it.
 * The managers exist only once Awake has run. Ad callbacks travel the other way: Update takes one
 * from the queue per frame and passes it to the listener set with SetAdListener.
 */
#pragma once

#include "engine/scene/Component.h"
#include "sdk/native/AdsBridge.h"
#include "sdk/native/IAdListener.h"
#include "sdk/native/IAds.h"
#include "sdk/native/IEventTracker.h"
#include "sdk/native/IRemoteConfig.h"
#include "sdk/native/ISupport.h"
#include "sdk/native/PellamBridge.h"

#include <memory>

namespace Orvane::Sdk {

// The game's face of the native SDK: wires a manager to each of the SDK's two objects and
// hands the SDK's ad callbacks to the ad listener on the main thread, one per frame.
// Added to the bridge's object, which survives scene loads.
class SdkManager : public Engine::Component,
                   public IAds,
                   public IEventTracker,
                   public IRemoteConfig,
                   public ISupport {
public:
    // The native objects the next SdkManager takes; on a phone the SDK's, here the desktop
    // stand-in's. Main thread, before the SdkManager is made.
    static void UseNativeSdk(std::shared_ptr<Native::AdsBridge> ads,
                             std::shared_ptr<Native::PellamBridge> services);
    // True once UseNativeSdk has stored two non-null objects. It says nothing about whether an
    // SdkManager exists.
    static bool HasNativeSdk();

    // Null before the first Awake and again after the current instance is destroyed, so callers
    // must check it.
    static SdkManager* getInstance() { return INSTANCE; }
    // Replaces the previous listener, as there is room for only one. Passing nullptr stops
    // delivery, but queued callbacks are still taken out and discarded.
    void SetAdListener(IAdListener* listener) { mAdListener = listener; }

    // Like the other forwarding calls, this uses its manager without a null check and so needs
    // Awake to have run.
    bool IsAdsReady() override { return iAds->IsAdsReady(); }
    std::vector<AdUnit> getAllAdUnit() override { return iAds->getAllAdUnit(); }
    bool IsRewardedVideoReady(const std::string& placementName) override;
    void LoadRewardVideo(const std::string& placementName) override { iAds->LoadRewardVideo(placementName); }
    void ShowRewardedVideo(const std::string& placementName) override {
        iAds->ShowRewardedVideo(placementName);
    }
    bool IsInterstitialReady(const std::string& placementName) override;
    // Unlike the other load calls, this one also writes a log line with the placement name.
    void LoadInterstitial(const std::string& placementName) override;
    void ShowInterstitial(const std::string& placementName) override {
        iAds->ShowInterstitial(placementName);
    }
    void ShowBanner(const std::string& placementName) override { iAds->ShowBanner(placementName); }
    void RemoveBanner(const std::string& placementName) override { iAds->RemoveBanner(placementName); }
    void LoadOfferWall(const std::string& placementName) override { iAds->LoadOfferWall(placementName); }
    bool IsOfferWallReady(const std::string& placementName) override;
    void ShowOfferWall(const std::string& placementName) override { iAds->ShowOfferWall(placementName); }
    void ShowNativeAd(const std::string& placementName,
                      const OrvaneNativeAdViewAttributes& attributes) override;
    void RemoveNativeAd(const std::string& placementName) override { iAds->RemoveNativeAd(placementName); }
    int GetCreditedValue() override { return iAds->GetCreditedValue(); }
    void SetUserId(const std::string& userId) override { iAds->SetUserId(userId); }

    bool IsEventTrackerReady() override { return iEvent->IsEventTrackerReady(); }
    void LogFireBaseEvent(const std::string& eventName, const std::string& json) override;
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& json) override;
    void LogGameAnalyticEvent(const std::string& eventName, double value) override;
    void LogGameAnalyticGameProgress(int state, const std::string& world, const std::string& stage,
                                     const std::string& level, int score) override;
    void SetGameAnalyticCustomDimension(int i, const std::string& dimension) override;

    bool IsRemoteConfigReady() override { return iRemoteConfig->IsRemoteConfigReady(); }
    // The key is handed on as it is; what an unknown key gives is up to the manager.
    std::string GetRemoteConfig(const std::string& key) override {
        return iRemoteConfig->GetRemoteConfig(key);
    }

    std::string GetCountryCode() override { return iSupport->GetCountryCode(); }
    std::string GetChannel() override { return iSupport->GetChannel(); }
    std::string GetSystemVersion() override { return iSupport->GetSystemVersion(); }
    std::string GetAppVersionName() override { return iSupport->GetAppVersionName(); }
    std::string GetDeviceId() override { return iSupport->GetDeviceId(); }
    std::string GetDeepLinkUrlScheme() override { return iSupport->GetDeepLinkUrlScheme(); }
    std::string GetConversionData() override { return iSupport->GetConversionData(); }
    std::string GetiOSIDFA() override { return iSupport->GetiOSIDFA(); }
    std::string GetiOSIDFV() override { return iSupport->GetiOSIDFV(); }
    void RateUs() override { iSupport->RateUs(); }
    // The callback is moved along, which avoids copying whatever it has captured.
    void FacebookLogin(LoginCallback callback) override { iSupport->FacebookLogin(std::move(callback)); }
    void AppleLogin(LoginCallback callback) override { iSupport->AppleLogin(std::move(callback)); }
    void FacebookLogout() override { iSupport->FacebookLogout(); }
    std::string getKeychainValueWithKey(const std::string& key) override;
    void setKeychainValue(const std::string& key, const std::string& value) override;

    // One queued ad callback to the listener; run every frame.
    void sendAdListenerCallBackWithQune();

protected:
    // Throws std::logic_error if UseNativeSdk has not supplied both native objects.
    void Awake() override;
    // The only place in this class that drains the queue, so callbacks wait while Update is not
    // being called.
    void Update() override { sendAdListenerCallBackWithQune(); }
    void OnDestroy() override;

private:
    // Points to the SdkManager whose Awake ran last; it does not own it.
    static SdkManager* INSTANCE;

    // The four managers are owned here and created together in Awake. They are held by interface,
    // so the Android classes are named only in the source file.
    std::unique_ptr<IAds> iAds;
    std::unique_ptr<IEventTracker> iEvent;
    std::unique_ptr<IRemoteConfig> iRemoteConfig;
    std::unique_ptr<ISupport> iSupport;
    // Not owned. The listener must outlive its registration: clear it with SetAdListener(nullptr)
    // before destroying it, or the next delivered callback goes through a dangling pointer.
    IAdListener* mAdListener = nullptr;
};

} // namespace Orvane::Sdk
