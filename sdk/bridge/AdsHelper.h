#pragma once

#include "engine/task/Task.h"
#include "framework/core/PlainSingleton.h"
#include "sdk/bridge/AdStates.h"

#include <functional>
#include <string>

namespace Orvane::Sdk {
class SdkManager;
}

namespace Tesselle::SDK::Ads {

// The game's ad policy: preloads the two standing placements, paces interstitials, mutes the
// game's audio while a full-screen ad plays, shows native ads from a level on, and reports ad
// views and clicks. Made on the first frame, right after the Bridge; lives for the run.
class AdsHelper : public KorvoFramework::PlainSingleton<AdsHelper> {
public:
    static constexpr const char* RewardedAutoPlacement = "ad_rv_auto";
    static constexpr const char* InterAutoPlacement = "ad_int_auto";
    static constexpr const char* RewardedUndonePlacement = "ad_rvundone";
    static constexpr int ReferenceWidth = 720;
    static constexpr int ReferenceHeight = 1280;

    AdsHelper();

    // The player's level and the toast are the game's: it sets these at start-up (this module
    // sits below the game). Without them the level reads 0 and the toast is only logged.
    std::function<int()> PlayerLevel;
    std::function<void(const std::string&)> ShowToast;

    // Waits for the bridge to be initialised, then loads the two standing placements and the
    // fallback interstitial.
    Engine::Task<void> PreLoadAds();
    // Shows an interstitial when the pacing allows it, a rewarded video always.
    void ShowAd(const std::string& placement, SDKBridge::BridgeAdType type);
    bool ShouldShowInterAd();
    bool ShouldShowNativeAd();
    void ShowNativeAd(const std::string& placement);
    void RemoveNativeAd(const std::string& placement);
    // Native ads placed by the SDK itself at (x, y) with the size (w, h) in the 720 x 1280
    // reference frame, corner at the top left.
    void ShowNativeAdiOS(const std::string& placement, int x, int y, int w, int h);
    void RemoveNativeAdiOS(const std::string& placement);
    void RecordAdShowTime(const std::string& placement, SDKBridge::BridgeAdType type);
    void OnAdMessage(const SDKBridge::AdsStateMessage& message);
    void TrackAdsShowAction(const SDKBridge::AdsStateMessage& message);
    void TrackAdsClickedAction(const SDKBridge::AdsStateMessage& message);

    int CurrentLevel() const { return PlayerLevel ? PlayerLevel() : 0; }
    void Toast(const std::string& message) const;
    // The log line of a show request: "Show " + type + " AD " + placement.
    static std::string ShowLine(const std::string& placement, SDKBridge::BridgeAdType type);

    // Seconds of real time since start.
    float m_lastInterAdShowTime = 0;
    float m_lastRvAdShowTime = 0;
    float LastBannerAdShowTime = 0;
    float m_SoundVolume = 0;
    float m_MusicVolume = 0;
    float m_lastAdShowTime() const {
        return m_lastInterAdShowTime > m_lastRvAdShowTime ? m_lastInterAdShowTime : m_lastRvAdShowTime;
    }

    // Seconds of real time since start, the clock the pacing runs on.
    static float Now();

private:
    // The SDK, logging whether there is one.
    static Orvane::Sdk::SdkManager* NativeSdk();
    void Track(const SDKBridge::AdsStateMessage& message, const char* all, const char* banner,
               const char* inter, const char* rewarded);

    Engine::Task<void> m_Preloading;
};

} // namespace Tesselle::SDK::Ads
