#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Sdk {

// The SDK's kinds of ad, as its callbacks name them.
enum class AdType : std::int32_t {
    rewarded = 0,
    inter = 1,
    banner = 2,
    offerwall = 3,
    native = 4,
    splash = 5,
    unknown = 6
};

// What an ad callback reports.
enum class AdAction : std::int32_t {
    ready = 0,
    shown = 1,
    opened = 2,
    clicked = 3,
    closed = 4,
    error = 5,
    playended = 6,
    rewarded = 7,
    unknown = 8,
};

// The ad networks a unit can come from.
enum class NetWorkSource : std::int32_t {
    admob = 0,
    applovin = 1,
    facebook = 2,
    ironsource = 3,
    mintegral = 4,
    pangle = 5,
    snap = 6,
    unity = 7,
    vungle = 8,
    desktop = 9, // the desktop stand-in of the SDK
    unknown = 10,
};

enum class LocalExtralNetworkAction : std::int32_t { pangle_sdk_app_id = 0, snap_app_id = 1 };
enum class LocalExtralAdUnitAction : std::int32_t { facebook_native = 0, facebook_native_banner = 1 };

std::string ToString(AdType type);
std::string ToString(AdAction action);

} // namespace Orvane::Sdk
