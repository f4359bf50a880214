/*
 * Answers each load, show or remove with a fixed run of state messages. The methods choose the run
 * and Enqueue adds it to the base class's queue in order. Nothing is drawn, timed or remembered
 * here, so a show works without an earlier load.
 */
#include "sdk/bridge/DefaultAdsBridge.h"

namespace SDKBridge::Ads {

using State = BridgeAdState;

void DefaultAdsBridge::LoadRewardedVideo(const std::string& placement, const AdSettings*) {
    Enqueue(placement, BridgeAdType::RewardedVideo, {State::Ready});
}

void DefaultAdsBridge::ShowRewardedVideo(const std::string& placement, const AdSettings*) {
    // Rewarded stands before Closed, so a listener that settles the result at Closed has already
    // heard of the reward.
    Enqueue(placement, BridgeAdType::RewardedVideo,
            {State::Opened, State::Shown, State::Playended, State::Rewarded, State::Closed});
}

void DefaultAdsBridge::LoadInterstitial(const std::string& placement, const AdSettings*) {
    Enqueue(placement, BridgeAdType::Interstitial, {State::Ready});
}

void DefaultAdsBridge::ShowInterstitial(const std::string& placement, const AdSettings*) {
    Enqueue(placement, BridgeAdType::Interstitial,
            {State::Opened, State::Shown, State::Playended, State::Closed});
}

void DefaultAdsBridge::ShowBanner(const std::string& placement, const AdSettings*) {
    // Closed is left out because a banner stays up until RemoveBanner sends it.
    Enqueue(placement, BridgeAdType::Banner, {State::Opened, State::Shown});
}

void DefaultAdsBridge::RemoveBanner(const std::string& placement) {
    Enqueue(placement, BridgeAdType::Banner, {State::Closed});
}

void DefaultAdsBridge::LoadNative(const std::string& placement, const AdSettings*) {
    Enqueue(placement, BridgeAdType::Native, {State::Ready});
}

void DefaultAdsBridge::ShowNative(const std::string& placement, const AdSettings*) {
    // Sent even though IsNativeReady answers false; RemoveNative supplies the matching Closed.
    Enqueue(placement, BridgeAdType::Native, {State::Opened, State::Shown});
}

void DefaultAdsBridge::RemoveNative(const std::string& placement) {
    Enqueue(placement, BridgeAdType::Native, {State::Closed});
}

void DefaultAdsBridge::Enqueue(const std::string& placement, BridgeAdType adType,
                               std::initializer_list<BridgeAdState> states) {
    // One message per state, so listeners get them in the order written in the list.
    for (const BridgeAdState state : states)
        EnqueueAdState(AdsStateMessage(adType, state, placement, 0, ""));
}

} // namespace SDKBridge::Ads
