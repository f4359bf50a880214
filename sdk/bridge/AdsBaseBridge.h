#pragma once

#include "engine/task/Task.h"
#include "sdk/bridge/IAdsBridge.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace SDKBridge::Ads {

// What both ad bridges share: readiness, load, show and close dispatched by ad type; listeners
// by placement and type, added and removed between delivery passes; a message queue delivered
// once per frame; reloads after a close and 10 s after an error; and a rewarded video's
// Rewarded delivered before its Closed, the close being held up to 3 s for a late reward.
class AdsBaseBridge : public IAdsBridge {
public:
    static constexpr double ErrorReloadSeconds = 10;
    static constexpr double CloseHoldSeconds = 3;

    bool IsAdReady(const std::string& placement, BridgeAdType adType) override;
    void LoadAds(const std::string& placement, BridgeAdType adType, const AdSettings* settings) override;
    void ShowAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings) override;
    void CloseAd(const std::string& placement, BridgeAdType adType) override;
    AdMessageListennerToken RegesterAdState(const std::string& placement, BridgeAdType adType,
                                            AdMessageCallback onAdMessage) override;
    void UnRegisterAdState(const AdMessageListennerToken& token) override;
    void Tick() override;

    // Loads after `delaySeconds` of game time.
    Engine::Task<void> LoadAds(std::string placement, BridgeAdType adType, double delaySeconds);
    // Queues a message for the next delivery pass, holding a rewarded video's close for its reward.
    void EnqueueAdState(const AdsStateMessage& message);

protected:
    virtual bool IsRewardedVideoReady(const std::string& placement) = 0;
    virtual void LoadRewardedVideo(const std::string& placement, const AdSettings* settings) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, const AdSettings* settings) = 0;
    virtual void LoadInterstitial(const std::string& placement, const AdSettings* settings) = 0;
    virtual bool IsInterstitialReady(const std::string& placement) = 0;
    virtual void ShowInterstitial(const std::string& placement, const AdSettings* settings) = 0;
    virtual void ShowBanner(const std::string& placement, const AdSettings* settings) = 0;
    virtual void RemoveBanner(const std::string& placement) = 0;
    virtual void LoadNative(const std::string& placement, const AdSettings* settings) = 0;
    virtual bool IsNativeReady(const std::string& placement) = 0;
    virtual void ShowNative(const std::string& placement, const AdSettings* settings) = 0;
    virtual void RemoveNative(const std::string& placement) = 0;

    Engine::Task<void> DelayForCloseState(std::shared_ptr<const AdsStateMessage> message);
    void AddListennersInMainLoop();
    void RemoveListennersInMainLoop();
    void InvokeListenners();

    std::deque<AdsStateMessage> m_AdMessageQueue;
    std::vector<AdMessageListennerToken> m_MainListenners;
    std::vector<AdMessageListennerToken> m_AdditionListenners;
    std::vector<AdMessageListennerToken> m_RemovalListenners;
    // Held by identity, so a timer only releases the close it was started for.
    std::shared_ptr<const AdsStateMessage> m_CloseState;
    bool m_IsRewarded = false;

private:
    // Keeps the bridge's timers; they die with it.
    void Keep(Engine::Task<void> task);

    // Recursive: a listener may show an ad (which queues) while the delivery pass holds it.
    std::recursive_mutex m_QueueLock;
    std::vector<Engine::Task<void>> m_Timers;
};

} // namespace SDKBridge::Ads
