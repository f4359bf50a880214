#pragma once

#include <optional>
#include <string>

namespace Orvane::Sdk {

// Where and in which colours the SDK draws a native ad: the corner and size in pixels of a
// reference screen, colours as hexadecimal text (none by default). The setters chain.
class OrvaneNativeAdViewAttributes {
public:
    OrvaneNativeAdViewAttributes() = default;
    OrvaneNativeAdViewAttributes(int upperLeftCornerX, int upperLeftCornerY, int widthPixel, int heightPixel,
                                 int refScreenWidth, int refScreenHeight);

    int heightPixel = 0;
    int upperLeftCornerX = 0;
    int upperLeftCornerY = 0;
    int widthPixel = 0;
    int refScreenWidth = 0;
    int refScreenHeight = 0;
    std::optional<std::string> backgroundColorHex;
    std::optional<std::string> titleTextColorHex;
    std::optional<std::string> descriptionTextColorHex;
    std::optional<std::string> buttonColorHex;
    std::optional<std::string> buttonTextColorHex;
    std::optional<std::string> buttonBorderColorHex;
    std::optional<std::string> advertiserNameColorHex;
    std::optional<std::string> adChoicesForegroundColorHex;

    OrvaneNativeAdViewAttributes& setBackgroundColor(std::string hex);
    OrvaneNativeAdViewAttributes& setTitleTextColor(std::string hex);
    OrvaneNativeAdViewAttributes& setDescriptionTextColor(std::string hex);
    OrvaneNativeAdViewAttributes& setButtonColor(std::string hex);
    OrvaneNativeAdViewAttributes& setButtonTextColor(std::string hex);
    OrvaneNativeAdViewAttributes& setButtonBorderColor(std::string hex);
    OrvaneNativeAdViewAttributes& setAdvertiserNameColor(std::string hex);
    OrvaneNativeAdViewAttributes& setAdChoicesForegroundColor(std::string hex);

    // All fourteen fields in declaration order as one compact JSON object, unset colours as "".
    std::string toJSON() const;
    // The record toJSON() wrote (missing fields keep their defaults); throws on text that is not JSON.
    static OrvaneNativeAdViewAttributes FromJSON(const std::string& json);
};

} // namespace Orvane::Sdk
