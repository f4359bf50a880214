#pragma once

#include "sdk/desktop/DesktopAdSettings.h"
#include "sdk/native/AdsBridge.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Orvane::Sdk::Desktop {

// The desktop stand-in of the native SDK's ads object. Like the phone's SDK it answers on a
// thread of its own: loads take their time and report ready (or an error), a shown
// rewarded video or interstitial puts a full-screen overlay above every layer, and the
// callbacks of what the player does with it come from the SDK's thread. Native ads show a
// "Sponsored" panel where the attributes say. Calls come from the main thread.
class DesktopAdsSdk : public Native::AdsBridge, public std::enable_shared_from_this<DesktopAdsSdk> {
public:
    explicit DesktopAdsSdk(DesktopAdSettings settings);
    ~DesktopAdsSdk() override;
    DesktopAdsSdk(const DesktopAdsSdk&) = delete;
    DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

    void setAdListener(std::shared_ptr<Native::AdListener> listener) override;
    bool isAdsReady() override { return true; }
    bool isRewardedVideoReady(const std::string& placement) override { return IsLoaded(placement); }
    bool isInterstitialReady(const std::string& placement) override { return IsLoaded(placement); }
    void loadRewardVideo(const std::string& placement) override { Load(placement, "rewarded"); }
    void loadInterstitial(const std::string& placement) override { Load(placement, "inter"); }
    void showRewardedVideo(const std::string& placement) override { Show(placement, "rewarded"); }
    void showInterstitial(const std::string& placement) override { Show(placement, "inter"); }
    void showNativeAd(const std::string& placement, const std::string& attributes) override;
    void removeNativeAd(const std::string& placement) override;
    void showBanner(const std::string&) override {}
    void removeBanner(const std::string&) override {}
    void loadOfferWall(const std::string&) override {}
    bool isOfferWallReady(const std::string&) override { return false; }
    void showOfferWall(const std::string&) override {}
    int getCreditedValue() override { return 0; }
    void setUserId(const std::string&) override {}

    // The overlay of a full-screen ad went away: played to its end, or closed early.
    void OnFullScreenAdFinished(const std::string& placement, const std::string& adType, bool playedToEnd);
    // The player clicked the ad.
    void OnAdClicked(const std::string& placement, const std::string& adType);

private:
    using Clock = std::chrono::steady_clock;
    using Job = std::function<void(Native::AdListener&)>;
    struct Timed {
        Clock::time_point due;
        Job job;
    };

    bool IsLoaded(const std::string& placement);
    void Load(const std::string& placement, const std::string& adType);
    void Show(const std::string& placement, const std::string& adType);
    // Runs `job` with the listener on the SDK's thread, `delaySeconds` from now.
    void Post(Job job, double delaySeconds = 0);
    void Run();

    DesktopAdSettings m_Settings;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::deque<Timed> m_Jobs;
    std::shared_ptr<Native::AdListener> m_Listener;
    std::set<std::string> m_Loaded;
    std::set<std::string> m_Loading;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Orvane::Sdk::Desktop
