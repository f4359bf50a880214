/*
 * Sets out the ad calls that SdkManager offers to the game and that the manager behind it carries
 * out. Ads are addressed by placement name. Load and show calls return nothing, so their outcome
 * has to be learned from the IsReady queries or from the callbacks in IAdListener.
 */
#pragma once

#include "sdk/native/AdsConfig.h"
#include "sdk/native/OrvaneNativeAdViewAttributes.h"

#include <string>
#include <vector>

namespace Orvane::Sdk {

// The SDK's ads, as the game calls them.
class IAds {
public:
    // Virtual because SdkManager destroys its manager through a pointer to this interface.
    virtual ~IAds() = default;
    virtual bool IsAdsReady() = 0;
    virtual std::vector<AdUnit> getAllAdUnit() = 0;
    virtual bool IsRewardedVideoReady(const std::string& placementName) = 0;
    virtual void LoadRewardVideo(const std::string& placementName) = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual bool IsInterstitialReady(const std::string& placementName) = 0;
    virtual void LoadInterstitial(const std::string& placementName) = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void RemoveBanner(const std::string& placementName) = 0;
    virtual void LoadOfferWall(const std::string& placementName) = 0;
    virtual bool IsOfferWallReady(const std::string& placementName) = 0;
    virtual void ShowOfferWall(const std::string& placementName) = 0;
    // The attributes are only borrowed for the call; an implementation that needs them later must
    // take a copy.
    virtual void ShowNativeAd(const std::string& placementName,
                              const OrvaneNativeAdViewAttributes& attributes) = 0;
    virtual void RemoveNativeAd(const std::string& placementName) = 0;
    virtual int GetCreditedValue() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

} // namespace Orvane::Sdk
