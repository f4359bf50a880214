/*
 * Routes ad requests to the per-type hooks of a derived bridge and carries ad state messages back
 * to listeners. Messages enter through EnqueueAdState, which may reorder a rewarded video's close,
 * and leave in Tick, which also starts the reloads. The queue, the three listener lists, the held
 * close and the timers are touched under one recursive lock. New listeners join at the start of a
 * pass and leavers go at its end, so the main list is stable while messages are delivered.
 */
#include "sdk/bridge/AdsBaseBridge.h"

#include "engine/core/Log.h"
#include "engine/task/Waits.h"

#include <algorithm>
#include <exception>

namespace SDKBridge::Ads {

// A banner counts as ready once the bridge is initialised, since it has no load hook. Offerwall
// and Unknown are never ready, which also keeps ShowAd from acting on them.
bool AdsBaseBridge::IsAdReady(const std::string& placement, BridgeAdType adType) {
    if (!IsInitialized())
        return false;
    switch (adType) {
    case BridgeAdType::Banner:
        return true;
    case BridgeAdType::Interstitial:
        return IsInterstitialReady(placement);
    case BridgeAdType::RewardedVideo:
        return IsRewardedVideoReady(placement);
    case BridgeAdType::Native:
        return IsNativeReady(placement);
    default:
        return false;
    }
}

void AdsBaseBridge::LoadAds(const std::string& placement, BridgeAdType adType, const AdSettings* settings) {
    // Prevents a second request for an ad that is already loaded. An uninitialised bridge also
    // reads as not ready, so the load hooks can be reached before initialisation.
    if (IsAdReady(placement, adType))
        return;
    switch (adType) {
    case BridgeAdType::Interstitial:
        LoadInterstitial(placement, settings);
        break;
    case BridgeAdType::RewardedVideo:
        LoadRewardedVideo(placement, settings);
        break;
    case BridgeAdType::Native:
        LoadNative(placement, settings);
        break;
    default:
        break;
    }
}

// The placement is taken by value because the coroutine outlives the call: a reference could
// dangle by the time the delay ends.
Engine::Task<void> AdsBaseBridge::LoadAds(std::string placement, BridgeAdType adType, double delaySeconds) {
    // Delay takes milliseconds, so the 10 s after an error becomes 10000.
    co_await Engine::Delay(delaySeconds * 1000);
    // The nullptr selects the overload with settings, not this coroutine again. That overload
    // checks readiness anew, so an ad loaded during the wait is not requested twice.
    LoadAds(placement, adType, nullptr);
}

void AdsBaseBridge::ShowAd(const std::string& placement, BridgeAdType adType, const AdSettings* settings) {
    const bool ready = IsAdReady(placement, adType);
    Engine::Log::Info(std::string("placement ready = ") + (ready ? "True" : "False"));
    if (!ready)
        return;
    switch (adType) {
    case BridgeAdType::Banner:
        ShowBanner(placement, settings);
        break;
    case BridgeAdType::Interstitial:
        ShowInterstitial(placement, settings);
        break;
    case BridgeAdType::RewardedVideo:
        ShowRewardedVideo(placement, settings);
        break;
    case BridgeAdType::Native:
        ShowNative(placement, settings);
        break;
    default:
        break;
    }
}

void AdsBaseBridge::CloseAd(const std::string& placement, BridgeAdType adType) {
    if (!IsInitialized())
        return;
    // Only banners and native ads can be taken down from here; for the other types the call does
    // nothing.
    if (adType == BridgeAdType::Banner)
        RemoveBanner(placement);
    else if (adType == BridgeAdType::Native)
        RemoveNative(placement);
}

AdMessageListennerToken AdsBaseBridge::RegesterAdState(const std::string& placement, BridgeAdType adType,
                                                       AdMessageCallback onAdMessage) {
    auto listenner = std::make_shared<AdMessageListenner>(AdMessageListenner{adType, placement, onAdMessage});
    // An ad that is already loaded may send no further Ready, so the caller gets one at once,
    // before this method returns and with an empty placement. A wildcard registration never gets
    // it, as type Unknown is not ready.
    if (onAdMessage && IsAdReady(placement, adType))
        onAdMessage(AdsStateMessage(adType, BridgeAdState::Ready, "", 0, ""));
    std::lock_guard lock(m_QueueLock);
    m_AdditionListenners.push_back(listenner);
    return listenner;
}

// Only notes the wish: the listener stays in the main list, and can still be called, until the end
// of a delivery pass.
void AdsBaseBridge::UnRegisterAdState(const AdMessageListennerToken& token) {
    std::lock_guard lock(m_QueueLock);
    m_RemovalListenners.push_back(token);
}

void AdsBaseBridge::Tick() {
    InvokeListenners();
}

// Puts a rewarded video's Rewarded ahead of its Closed whichever arrives first. Closed at 0 s and
// Rewarded at 1 s are queued as Rewarded, Closed at 1 s; with no reward, Closed is queued alone at
// 3 s. There is one held close and one reward flag for the whole bridge, not one per placement.
void AdsBaseBridge::EnqueueAdState(const AdsStateMessage& message) {
    std::lock_guard lock(m_QueueLock);
    if (message.adType == BridgeAdType::RewardedVideo && message.adState == BridgeAdState::Closed) {
        // The reward is already queued, so the close can follow directly. Clearing the flag makes
        // the next video's close wait for its own reward.
        if (m_IsRewarded) {
            m_AdMessageQueue.push_back(message);
            m_IsRewarded = false;
            return;
        }
        // A second close releases the one held before it.
        if (m_CloseState)
            m_AdMessageQueue.push_back(*m_CloseState);
        // A new object for each close, even when the contents are equal, because the timer
        // compares pointers and not values.
        m_CloseState = std::make_shared<const AdsStateMessage>(message);
        Keep(DelayForCloseState(m_CloseState));
        return;
    }
    if (message.adType == BridgeAdType::RewardedVideo && message.adState == BridgeAdState::Rewarded) {
        m_AdMessageQueue.push_back(message);
        if (m_CloseState) {
            m_AdMessageQueue.push_back(*m_CloseState);
            m_CloseState.reset();
        } else {
            // Remembers that the reward came first, so that the coming close is not held.
            m_IsRewarded = true;
        }
        return;
    }
    m_AdMessageQueue.push_back(message);
}

Engine::Task<void> AdsBaseBridge::DelayForCloseState(std::shared_ptr<const AdsStateMessage> message) {
    co_await Engine::Delay(CloseHoldSeconds * 1000);
    // Locked only after the wait, so the lock is never held while the coroutine is suspended.
    std::lock_guard lock(m_QueueLock);
    // A differing pointer means this close was already released, by its reward or by a later
    // close; queueing it again would deliver it twice.
    if (m_CloseState != message)
        co_return;
    m_AdMessageQueue.push_back(*message);
    m_CloseState.reset();
}

// Runs under the lock taken by InvokeListenners, before any message is delivered, so a listener
// registered since the last pass sees everything still queued.
void AdsBaseBridge::AddListennersInMainLoop() {
    m_MainListenners.insert(m_MainListenners.end(), m_AdditionListenners.begin(), m_AdditionListenners.end());
    m_AdditionListenners.clear();
}

void AdsBaseBridge::RemoveListennersInMainLoop() {
    while (!m_RemovalListenners.empty()) {
        const AdMessageListennerToken token = m_RemovalListenners.back();
        m_RemovalListenners.pop_back();
        // Tokens match by pointer, so two registrations with equal placement and type are removed
        // separately. A token not in the list is simply dropped.
        const auto found = std::find(m_MainListenners.begin(), m_MainListenners.end(), token);
        if (found != m_MainListenners.end())
            m_MainListenners.erase(found);
    }
}

void AdsBaseBridge::InvokeListenners() {
    std::lock_guard lock(m_QueueLock);
    AddListennersInMainLoop();
    // Runs until the queue is empty, so messages queued by a callback go out in the same pass.
    while (!m_AdMessageQueue.empty()) {
        // Copied and popped before any callback runs, since callbacks may push to the queue.
        const AdsStateMessage message = m_AdMessageQueue.front();
        m_AdMessageQueue.pop_front();
        // The reload starts before the listeners hear of the close. It passes no settings, so
        // those of the earlier load are not repeated.
        if (message.adState == BridgeAdState::Closed)
            LoadAds(message.placement, message.adType, nullptr);
        else if (message.adState == BridgeAdState::Error)
            Keep(LoadAds(message.placement, message.adType, ErrorReloadSeconds));
        Engine::Log::Info("placement " + message.placement + ",state " + ToString(message.adState));
        // A copy: a callback may register (which appends to the additions, not to this list).
        const std::vector<AdMessageListennerToken> listenners = m_MainListenners;
        for (const AdMessageListennerToken& listenner : listenners) {
            const bool matches = listenner->IsWildcard() || (listenner->placement == message.placement &&
                                                             listenner->adType == message.adType);
            if (!matches || !listenner->onAdMessage)
                continue;
            // A copy: the callback may end its own registration, dropping the stored one.
            const AdMessageCallback callback = listenner->onAdMessage;
            // One listener's exception is logged and the remaining listeners still get the
            // message. Exceptions not derived from std::exception pass through.
            try {
                callback(message);
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("ad listener failed: ") + error.what());
            }
        }
    }
    RemoveListennersInMainLoop();
}

// Both callers hold the queue lock, which guards m_Timers. Finished tasks are swept on each call,
// so the list does not grow with every close and error.
void AdsBaseBridge::Keep(Engine::Task<void> task) {
    std::erase_if(m_Timers, [](const Engine::Task<void>& timer) { return timer.IsCompleted(); });
    if (!task.IsCompleted())
        m_Timers.push_back(std::move(task));
}

} // namespace SDKBridge::Ads
