/*
 * Connects the manager to the ads object it is given and forwards readiness queries and native ads
 * to it. The constructor fills the unit list shared through AdsHelper before it sets the listener,
 * so the units are in place when callbacks can start.
 */
#include "sdk/native/AdsAndroidManager.h"

#include "sdk/native/AdsHelper.h"

namespace Orvane::Sdk {

AdsAndroidManager::AdsAndroidManager(std::shared_ptr<Native::AdsBridge> adsObject)
    : m_Ads(std::move(adsObject)), m_Listener(std::make_shared<AndroidAdListener>()) {
    std::shared_ptr<const AdsConfig> config = AdsConfig::Load();
    // A missing configuration empties the shared list, so units of an earlier manager don't
    // linger.
    AdsHelper::SetAds(config ? config->ads.units : std::vector<AdUnit>());
    m_Ads->setAdListener(m_Listener);
}

// Returns a copy; changing it leaves the shared list as it was.
std::vector<AdUnit> AdsAndroidManager::getAllAdUnit() {
    return AdsHelper::ads();
}

bool AdsAndroidManager::IsRewardedVideoReady(const std::string& placementName) {
    return m_Ads->isRewardedVideoReady(placementName);
}

bool AdsAndroidManager::IsInterstitialReady(const std::string& placementName) {
    return m_Ads->isInterstitialReady(placementName);
}

bool AdsAndroidManager::IsOfferWallReady(const std::string& placementName) {
    return m_Ads->isOfferWallReady(placementName);
}

void AdsAndroidManager::ShowNativeAd(const std::string& placementName,
                                     const OrvaneNativeAdViewAttributes& attributes) {
    m_Ads->showNativeAd(placementName, attributes.toJSON());
}

} // namespace Orvane::Sdk
