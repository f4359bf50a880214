/*
 * Fulfils the ads interface with fixed empty answers, so that callers can run unchanged with no
 * ads object behind them. It keeps no state, so the order of calls doesn't matter.
 */
#pragma once

#include "sdk/native/IAdListener.h"
#include "sdk/native/IAds.h"

namespace Orvane::Sdk {

// IAds for a build without the SDK: nothing is ever ready and nothing happens.
class AdsDefaultManager : public IAds {
public:
    bool IsAdsReady() override { return false; }
    // Doesn't consult the list in AdsHelper, so units configured there aren't reported here.
    std::vector<AdUnit> getAllAdUnit() override { return {}; }
    bool IsRewardedVideoReady(const std::string&) override { return false; }
    // No ready or error follows, so a caller must not wait for a callback after a load.
    void LoadRewardVideo(const std::string&) override {}
    void ShowRewardedVideo(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadOfferWall(const std::string&) override {}
    bool IsOfferWallReady(const std::string&) override { return false; }
    void ShowOfferWall(const std::string&) override {}
    void ShowNativeAd(const std::string&, const OrvaneNativeAdViewAttributes&) override {}
    void RemoveNativeAd(const std::string&) override {}
    int GetCreditedValue() override { return 0; }
    void SetUserId(const std::string&) override {}

    // This and the methods below aren't marked override and have no counterpart in
    // AdsAndroidManager.
    bool IsNativeAdReady() { return false; }
    // The pointer is dropped, so the listener is never called and its lifetime doesn't matter
    // here.
    void SetAdListener(IAdListener*) {}
    void RenderNativeAdToScene(const std::string&, int, int, int, int) {}
    void CleanNativeAdFromScene(const std::string&) {}
};

} // namespace Orvane::Sdk
