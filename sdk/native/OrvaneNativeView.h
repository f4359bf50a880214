#pragma once

#include <optional>
#include <string>

namespace Orvane::Sdk {

// The layout of a native ad's elements, as the SDK's native view takes it.

struct OrvaneNativeItemProperty {
    OrvaneNativeItemProperty() = default;
    OrvaneNativeItemProperty(int x, int y, int width, int height, std::string backgroundColor,
                             std::string textColor, int textSize, bool usesPixel)
        : x(x), y(y), width(width), height(height), usesPixel(usesPixel),
          backgroundColor(std::move(backgroundColor)), textColor(std::move(textColor)), textSize(textSize) {}
    OrvaneNativeItemProperty(int x, int y, int width, int height, std::string backgroundColor,
                             std::string textColor, int textSize)
        : OrvaneNativeItemProperty(x, y, width, height, std::move(backgroundColor), std::move(textColor),
                                   textSize, false) {}

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool usesPixel = false;
    std::string backgroundColor;
    std::string textColor;
    int textSize = 0;

    // The eight fields in declaration order, compact.
    std::string toJSON() const;
};

struct OrvaneNativeConfig {
    std::optional<OrvaneNativeItemProperty> parentProperty;
};

struct OrvaneNativeView {
    static constexpr const char* parentKey = "parent";
    static constexpr const char* appIconKey = "appIcon";
    static constexpr const char* mainImageKey = "mainImage";
    static constexpr const char* titleKey = "title";
    static constexpr const char* descKey = "desc";
    static constexpr const char* adLogoKey = "adLogo";
    static constexpr const char* ctaButtonKey = "cta";

    OrvaneNativeConfig config;

    // {"parent":{...}} with a parent property, else {}; no other element is written.
    std::string toJSON() const;
};

} // namespace Orvane::Sdk
