#include "sdk/bridge/AdsButton.h"

#include "engine/core/Log.h"

namespace Tesselle::SDK::Ads {

void AdsButton::OnClick() {
    if (ShouldShowAd && !ShouldShowAd())
        return;
    Engine::Log::Info("AdsButton: no rewarded video is ready for \"" + adPlacement + "\"");
    if (OnNotReady)
        OnNotReady();
}

void AdsButton::SimulateReward() {
    Engine::Log::Info("AdsButton: rewarded video of \"" + adPlacement + "\" watched");
    if (OnAdRewarded)
        OnAdRewarded();
}

void AdsButton::DeclareFields(Engine::FieldList<AdsButton>& fields) {
    fields.Add("adPlacement", &AdsButton::adPlacement);
    fields.Method("OnClick", &AdsButton::OnClick);
}

} // namespace Tesselle::SDK::Ads
