/*
 * Turns a native ad's bottom margin into a top one and passes the rectangle to AdsHelper.
 */
#include "sdk/bridge/NativeAdsView.h"

#include "sdk/bridge/AdsHelper.h"

namespace Tesselle::SDK::Ads {

// In a 1280 high frame, a bottom margin of 100 and a height of 300 give a top of 880.
void NativeAdsView::ShowAds(const std::string& name, int leftMargin, int bottomMargin, int width,
                            int height) {
    // The SDK takes the top-left corner.
    AdsHelper::Instance().ShowNativeAdiOS(name, leftMargin,
                                          AdsHelper::ReferenceHeight - bottomMargin - height, width, height);
}

void NativeAdsView::RemoveAds(const std::string& name) {
    AdsHelper::Instance().RemoveNativeAdiOS(name);
}

} // namespace Tesselle::SDK::Ads
