#include "sdk/bridge/AdsButton.h"

#include "engine/core/Log.h"
#include "framework/ui/UIExtensionBinding.h"
#include "sdk/bridge/AdsConfig.h"
#include "sdk/bridge/AdsHelper.h"
#include "sdk/bridge/Bridge.h"

namespace Tesselle::SDK::Ads {

using SDKBridge::Bridge;
using SDKBridge::BridgeAdState;

void AdsButton::Awake() {
    m_Button = GetComponent<Engine::Button>();
    if (m_Button)
        KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
            m_Button, [this] { OnClick(); }, this, ClickSkipSeconds);
}

void AdsButton::Start() {
    // Only the two standing placements are preloaded: a button of its own placement asks for
    // its video when it appears, so that a press can find it ready.
    RequestLoad();
}

void AdsButton::RequestLoad() {
    Bridge* bridge = Bridge::Instance();
    if (bridge && bridge->IsAdsInitialized() && !adPlacement.empty())
        bridge->LoadAd(adPlacement, adType);
}

void AdsButton::OnDestroy() {
    // A page closed while its video runs must not be called back.
    OnAdDisable();
}

void AdsButton::OnClick() {
    Engine::Log::Info(AdsHelper::ShowLine(adPlacement, adType));
    if (ShouldShowAd && !ShouldShowAd())
        return;
    Bridge* bridge = Bridge::Instance();
    if (bridge && bridge->IsAdReady(adPlacement, adType)) {
        OnAdEnable();
        AdsHelper::Instance().ShowAd(adPlacement, adType);
        return;
    }
    AdsHelper::Instance().Toast(NotReadyToast);
    // The toast says the video is on its way: make it so.
    RequestLoad();
    if (OnNotReady)
        OnNotReady();
}

void AdsButton::OnAdEnable() {
    // One registration at a time, whatever the clicks.
    if (m_Listenner)
        return;
    m_Listenner = Bridge::Instance()->RegesterAdState(
        adPlacement, adType, [this](const SDKBridge::AdsStateMessage& message) { OnStateChanged(message); });
}

void AdsButton::OnAdDisable() {
    m_adRewarded = false;
    if (!m_Listenner)
        return;
    if (Bridge* bridge = Bridge::Instance())
        bridge->UnRegisterAdState(m_Listenner);
    // Unregistering takes effect after the delivery pass: drop the callback now.
    m_Listenner->onAdMessage = nullptr;
    m_Listenner.reset();
}

void AdsButton::OnStateChanged(const SDKBridge::AdsStateMessage& message) {
    switch (message.adState) {
    case BridgeAdState::Opened:
        m_realTimeSinceStartup = AdsHelper::Now();
        break;
    case BridgeAdState::Rewarded:
        m_adRewarded = true;
        break;
    case BridgeAdState::Closed: {
        const bool showInter = ShouldShowInterAd ? ShouldShowInterAd() : false;
        if (AdsHelper::Now() - m_realTimeSinceStartup >= RewardedAfterSeconds || m_adRewarded) {
            if (OnAdRewarded)
                OnAdRewarded();
        } else if (showInter) {
            Engine::Log::Info("Show INTERSTITIAL AD");
            AdsHelper& helper = AdsHelper::Instance();
            if (helper.CurrentLevel() >= AdsConfig::Instance()->InterAdStartLevel)
                helper.ShowAd(AdsHelper::RewardedUndonePlacement, SDKBridge::BridgeAdType::Interstitial);
        }
        OnAdDisable();
        break;
    }
    default:
        break;
    }
}

void AdsButton::DeclareFields(Engine::FieldList<AdsButton>& fields) {
    fields.Add("adPlacement", &AdsButton::adPlacement);
    fields.Method("OnClick", &AdsButton::OnClick);
}

} // namespace Tesselle::SDK::Ads
