/*
 * Adapts the SDK's ads object to the IAds interface. Apart from the unit list, which comes from
 * AdsHelper, each method passes straight to m_Ads, with no check or cached state between. Loads
 * and shows return nothing here; their outcome reaches the listener that the constructor
 * registers.
 */
#pragma once

#include "sdk/native/AdsBridge.h"
#include "sdk/native/AndroidAdListener.h"
#include "sdk/native/IAds.h"

#include <memory>

namespace Orvane::Sdk {

// IAds on the native ads object: each call is the object's call of the same meaning. Made, it
// loads the ad configuration into the shared unit list and sets its listener on the object.
class AdsAndroidManager : public IAds {
public:
    // `adsObject` must not be null, because the constructor calls it at once and the methods call
    // it unchecked.
    explicit AdsAndroidManager(std::shared_ptr<Native::AdsBridge> adsObject);

    bool IsAdsReady() override { return m_Ads->isAdsReady(); }
    std::vector<AdUnit> getAllAdUnit() override;
    bool IsRewardedVideoReady(const std::string& placementName) override;
    // Returning doesn't mean the ad is loaded; IsRewardedVideoReady tells when it is.
    void LoadRewardVideo(const std::string& placementName) override { m_Ads->loadRewardVideo(placementName); }
    // Readiness isn't checked here, so a caller that cares asks IsRewardedVideoReady first.
    void ShowRewardedVideo(const std::string& placementName) override {
        m_Ads->showRewardedVideo(placementName);
    }
    bool IsInterstitialReady(const std::string& placementName) override;
    void LoadInterstitial(const std::string& placementName) override {
        m_Ads->loadInterstitial(placementName);
    }
    void ShowInterstitial(const std::string& placementName) override {
        m_Ads->showInterstitial(placementName);
    }
    void ShowBanner(const std::string& placementName) override { m_Ads->showBanner(placementName); }
    void RemoveBanner(const std::string& placementName) override { m_Ads->removeBanner(placementName); }
    void LoadOfferWall(const std::string& placementName) override { m_Ads->loadOfferWall(placementName); }
    bool IsOfferWallReady(const std::string& placementName) override;
    void ShowOfferWall(const std::string& placementName) override { m_Ads->showOfferWall(placementName); }
    void ShowNativeAd(const std::string& placementName,
                      const OrvaneNativeAdViewAttributes& attributes) override;
    void RemoveNativeAd(const std::string& placementName) override { m_Ads->removeNativeAd(placementName); }
    int GetCreditedValue() override { return m_Ads->getCreditedValue(); }
    void SetUserId(const std::string& userId) override { m_Ads->setUserId(userId); }

private:
    // Shared ownership keeps the ads object alive at least as long as this manager.
    std::shared_ptr<Native::AdsBridge> m_Ads;
    // Also handed to the ads object, so the listener can outlive the manager while the SDK still
    // holds it.
    std::shared_ptr<AndroidAdListener> m_Listener;
};

} // namespace Orvane::Sdk
