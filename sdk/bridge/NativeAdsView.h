#pragma once

#include "framework/ui/UIBasePage.h"

#include <string>

namespace Tesselle::SDK::Ads {

// A page's native ad, placed by margins from the left and bottom edges of the 720 x 1280
// reference frame.
class NativeAdsView : public KorvoFramework::UI::UIBasePage {
public:
    void ShowAds(const std::string& name, int leftMargin, int bottomMargin, int width, int height);
    void RemoveAds(const std::string& name);

    static void DeclareFields(Engine::FieldList<NativeAdsView>& fields) { UIBasePage::DeclareFields(fields); }
};

} // namespace Tesselle::SDK::Ads
