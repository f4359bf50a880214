/*
 * Applies the game's own rules on top of the Bridge. A wildcard listener set up in the constructor
 * brings ad messages to OnAdMessage, which records show times, mutes and restores the audio and
 * sends the analytics events. The recorded times feed back into ShouldShowInterAd, which ShowAd
 * asks before an interstitial. Native ads go by player level instead, either through the Bridge or
 * straight to the native SDK.
 */
#include "sdk/bridge/AdsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "framework/audio/AudioManager.h"
#include "sdk/bridge/AdsConfig.h"
#include "sdk/bridge/AnalyticsArgs.h"
#include "sdk/bridge/Bridge.h"
#include "sdk/bridge/EventAnalysisUtil.h"
#include "sdk/native/SdkManager.h"

namespace Tesselle::SDK::Ads {

using SDKBridge::AdsStateMessage;
using SDKBridge::Bridge;
using SDKBridge::BridgeAdState;
using SDKBridge::BridgeAdType;

namespace {

bool IsFullScreen(BridgeAdType type) {
    return type == BridgeAdType::Interstitial || type == BridgeAdType::RewardedVideo;
}

} // namespace

AdsHelper::AdsHelper() {
    LastBannerAdShowTime = 0;
    // The Bridge is used unchecked, so it has to exist before this object is made. An empty
    // placement with type Unknown is the wildcard. The token is not kept, so the listener is never
    // unregistered here, and it captures this object, which must therefore outlive message
    // delivery.
    Bridge::Instance()->RegesterAdState("", BridgeAdType::Unknown,
                                        [this](const AdsStateMessage& message) { OnAdMessage(message); });
    // The task is kept in a member because the wait for initialisation outlasts the constructor.
    m_Preloading = PreLoadAds();
    Engine::Log::Info("AdsHelper: ready");
}

float AdsHelper::Now() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

// The wait also covers a Bridge that does not exist yet, which lets the calls after it use the
// instance without a check.
Engine::Task<void> AdsHelper::PreLoadAds() {
    co_await Engine::WaitUntil([] {
        Bridge* bridge = Bridge::Instance();
        return bridge && bridge->IsAdsInitialized();
    });
    Bridge::Instance()->LoadAd(RewardedAutoPlacement, BridgeAdType::RewardedVideo);
    Bridge::Instance()->LoadAd(InterAutoPlacement, BridgeAdType::Interstitial);
    // The fallback after a short video is only shown when loaded, and nothing else loads it.
    Bridge::Instance()->LoadAd(RewardedUndonePlacement, BridgeAdType::Interstitial);
}

std::string AdsHelper::ShowLine(const std::string& placement, BridgeAdType type) {
    std::string name = SDKBridge::ToString(type);
    // The cast to unsigned char matters because toupper is undefined for negative values.
    // RewardedVideo with "ad_rv_auto" gives "Show REWARDEDVIDEO AD ad_rv_auto".
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return "Show " + name + " AD " + placement;
}

// Banner and native requests are logged but not shown; native ads have ShowNativeAd. The log line
// is written before the pacing check, so it does not prove that an interstitial appeared.
void AdsHelper::ShowAd(const std::string& placement, BridgeAdType type) {
    Engine::Log::Info(ShowLine(placement, type));
    if (type == BridgeAdType::Interstitial) {
        if (ShouldShowInterAd())
            Bridge::Instance()->ShowAd(placement, BridgeAdType::Interstitial);
    } else if (type == BridgeAdType::RewardedVideo) {
        Bridge::Instance()->ShowAd(placement, BridgeAdType::RewardedVideo);
    }
}

// Both cooldowns must have passed. With PublicAdCdTime 30 and InterAdCdTime 60, an interstitial at
// 100 s and a video at 130 s, a request at 150 s fails because only 20 s have passed since the
// video; at 165 s, 35 and 65 s have passed and it succeeds.
bool AdsHelper::ShouldShowInterAd() {
    const AdsConfig& config = *AdsConfig::Instance();
    // With no pacing configured the clock is not consulted. Otherwise the show times start at 0,
    // so the cooldowns also run from the start of the game.
    if (config.PublicAdCdTime == 0 && config.InterAdCdTime == 0)
        return true;
    const float now = Now();
    if (now - m_lastAdShowTime() < static_cast<float>(config.PublicAdCdTime))
        return false;
    return now - m_lastInterAdShowTime >= static_cast<float>(config.InterAdCdTime);
}

// Without a PlayerLevel callback the level is 0, which the default start level of 3 turns into no
// native ads.
bool AdsHelper::ShouldShowNativeAd() {
    return CurrentLevel() >= AdsConfig::Instance()->BannerAdStartLevel;
}

void AdsHelper::ShowNativeAd(const std::string& placement) {
    if (!ShouldShowNativeAd())
        return;
    Bridge::Instance()->ShowAd(placement, BridgeAdType::Native);
    // Stamped when the show is requested; the Bridge may still find no ad ready.
    LastBannerAdShowTime = Now();
}

void AdsHelper::RemoveNativeAd(const std::string& placement) {
    // Uses the same level gate as showing: below the start level there is neither a close nor a
    // reset of the time.
    if (!ShouldShowNativeAd())
        return;
    Bridge::Instance()->CloseAd(placement, BridgeAdType::Native);
    LastBannerAdShowTime = 0;
}

// Goes directly to the SDK, past the Bridge's readiness check and the level gate, so callers
// decide for themselves when it applies.
void AdsHelper::ShowNativeAdiOS(const std::string& placement, int x, int y, int w, int h) {
    Engine::Log::Info("ShowNativeAds:" + placement);
    const Orvane::Sdk::OrvaneNativeAdViewAttributes attributes(x, y, w, h, ReferenceWidth, ReferenceHeight);
    if (Orvane::Sdk::SdkManager* sdk = NativeSdk())
        sdk->ShowNativeAd(placement, attributes);
}

void AdsHelper::RemoveNativeAdiOS(const std::string& placement) {
    Engine::Log::Info("ShowNativeAds:" + placement);
    if (Orvane::Sdk::SdkManager* sdk = NativeSdk())
        sdk->RemoveNativeAd(placement);
}

// May return null, so both callers test the result before using it.
Orvane::Sdk::SdkManager* AdsHelper::NativeSdk() {
    Orvane::Sdk::SdkManager* sdk = Orvane::Sdk::SdkManager::getInstance();
    Engine::Log::Info(sdk ? "SdkManager not null" : "SdkManager null");
    return sdk;
}

// Called on the Shown message, so the cooldowns count from ads that appeared, not from requests.
// Banners and native ads leave both times alone and do not delay interstitials.
void AdsHelper::RecordAdShowTime(const std::string&, BridgeAdType type) {
    if (type == BridgeAdType::RewardedVideo)
        m_lastRvAdShowTime = Now();
    else if (type == BridgeAdType::Interstitial)
        m_lastInterAdShowTime = Now();
}

void AdsHelper::OnAdMessage(const AdsStateMessage& message) {
    KorvoFramework::Audio::AudioManager* audio = KorvoFramework::Audio::AudioManager::Instance();
    switch (message.adState) {
    case BridgeAdState::Shown:
        RecordAdShowTime(message.placement, message.adType);
        TrackAdsShowAction(message);
        break;
    case BridgeAdState::Opened:
        if (IsFullScreen(message.adType) && audio) {
            // The volumes have to be read before the zeros are written, as the Closed case
            // restores these saved values.
            m_SoundVolume = audio->SoundVolume();
            m_MusicVolume = audio->MusicVolume();
            audio->SetSoundVolume(0);
            audio->SetMusicVolume(0);
        }
        break;
    case BridgeAdState::Clicked:
        TrackAdsClickedAction(message);
        break;
    case BridgeAdState::Closed:
        // A rewarded video's close can be held for up to 3 s waiting for its reward, and the sound
        // returns only when it is delivered.
        if (IsFullScreen(message.adType) && audio) {
            audio->SetSoundVolume(m_SoundVolume);
            audio->SetMusicVolume(m_MusicVolume);
        }
        break;
    default:
        break;
    }
}

// Sends the general event first and then one for the ad type: an interstitial view gives
// af_ad_view and af_ad_view_int. Native ads and other types have no event of their own and send
// only the general one.
void AdsHelper::Track(const AdsStateMessage& message, const char* all, const char* banner, const char* inter,
                      const char* rewarded) {
    using Util::EventAnalysisUtil;
    EventAnalysisUtil::TraceVEvent(all, Util::CommonAdArgs(message.placement).ToJson());
    const char* typed = message.adType == BridgeAdType::Banner          ? banner
                        : message.adType == BridgeAdType::Interstitial  ? inter
                        : message.adType == BridgeAdType::RewardedVideo ? rewarded
                                                                        : nullptr;
    if (typed)
        EventAnalysisUtil::TraceVEvent(typed, Util::CommonAdArgs(message.placement).ToJson());
}

void AdsHelper::TrackAdsShowAction(const AdsStateMessage& message) {
    Track(message, "af_ad_view", "af_ad_view_banner", "af_ad_view_int", "af_ad_view_rv");
}

void AdsHelper::TrackAdsClickedAction(const AdsStateMessage& message) {
    Track(message, "af_ad_click", "af_ad_clicks_banner", "af_ad_click_int", "af_ad_click_rv");
}

void AdsHelper::Toast(const std::string& message) const {
    // Calling an empty std::function would throw, so without a handler the text goes to the log.
    if (ShowToast)
        ShowToast(message);
    else
        Engine::Log::Info("toast: " + message);
}

} // namespace Tesselle::SDK::Ads
