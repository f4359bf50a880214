#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Button.h"
#include "sdk/bridge/AdStates.h"

#include <functional>
#include <string>

namespace Tesselle::SDK::Ads {

// Turns the button on its object into a rewarded-video button: a press shows the video when
// one is ready, and the reward is paid when the video rewarded or played 20 s or more; a
// shorter unrewarded video may be followed by an interstitial.
class AdsButton : public Engine::Component {
public:
    static constexpr double ClickSkipSeconds = 1;
    static constexpr float RewardedAfterSeconds = 20;
    static constexpr const char* NotReadyToast = "视频正在加载，请稍后尝试";

    // The reward, set by the page that owns the button.
    std::function<void()> OnAdRewarded;
    // Called when a press finds no ad ready.
    std::function<void()> OnNotReady;
    // When set and false, a press does nothing.
    std::function<bool()> ShouldShowAd;
    // When set and true, a video closed early is followed by an interstitial.
    std::function<bool()> ShouldShowInterAd;
    SDKBridge::BridgeAdType adType = SDKBridge::BridgeAdType::RewardedVideo;
    std::string adPlacement;

    // The button was pressed.
    void OnClick();
    void OnAdEnable();
    void OnAdDisable();
    void OnStateChanged(const SDKBridge::AdsStateMessage& message);

    static void DeclareFields(Engine::FieldList<AdsButton>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestLoad();

    Engine::Button* m_Button = nullptr;
    SDKBridge::AdMessageListennerToken m_Listenner;
    bool m_adRewarded = false;
    float m_realTimeSinceStartup = 0;
};

} // namespace Tesselle::SDK::Ads
