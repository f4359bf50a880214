#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

#include <functional>
#include <string>

namespace Tesselle::SDK::Ads {

// Stand-in for the rewarded-video button until the ad bridge exists: a press only logs, as no
// ad is ever ready, and SimulateReward() stands for a video watched to its reward (tests use
// it). The ad helper replaces it.
class AdsButton : public Engine::Component {
public:
    // The reward, set by the page that owns the button.
    std::function<void()> OnAdRewarded;
    // Called when a press finds no ad ready.
    std::function<void()> OnNotReady;
    // When set and false, a press does nothing.
    std::function<bool()> ShouldShowAd;
    // When set and true, a video closed early is followed by an interstitial.
    std::function<bool()> ShouldShowInterAd;
    std::string adPlacement;

    // The button was pressed.
    void OnClick();
    // A rewarded video of this placement was watched to its reward.
    void SimulateReward();

    static void DeclareFields(Engine::FieldList<AdsButton>& fields);
};

} // namespace Tesselle::SDK::Ads
