#pragma once

#include "sdk/native/AdListener.h"

#include <memory>
#include <string>

namespace Orvane::Sdk::Native {

// The native SDK's ads object. Loads and shows answer through the listener, later.
class AdsBridge {
public:
    // Virtual, so that deleting through an AdsBridge pointer runs the implementation's own
    // destructor.
    virtual ~AdsBridge() = default;
    // Called once; the SDK keeps the listener.
    virtual void setAdListener(std::shared_ptr<AdListener> listener) = 0;
    virtual bool isAdsReady() = 0;
    // Tells the state at the moment of the call; the end of a load is announced by the listener's
    // ready or error.
    virtual bool isRewardedVideoReady(const std::string& placement) = 0;
    virtual bool isInterstitialReady(const std::string& placement) = 0;
    virtual void loadRewardVideo(const std::string& placement) = 0;
    virtual void loadInterstitial(const std::string& placement) = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    virtual void showInterstitial(const std::string& placement) = 0;
    // `attributes` is OrvaneNativeAdViewAttributes::toJSON().
    virtual void showNativeAd(const std::string& placement, const std::string& attributes) = 0;
    virtual void removeNativeAd(const std::string& placement) = 0;
    virtual void showBanner(const std::string& placement) = 0;
    virtual void removeBanner(const std::string& placement) = 0;
    virtual void loadOfferWall(const std::string& placement) = 0;
    virtual bool isOfferWallReady(const std::string& placement) = 0;
    virtual void showOfferWall(const std::string& placement) = 0;
    virtual int getCreditedValue() = 0;
    virtual void setUserId(const std::string& userId) = 0;
};

} // namespace Orvane::Sdk::Native
