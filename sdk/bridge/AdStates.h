#pragma once

#include "sdk/native/OrvaneNativeAdViewAttributes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace SDKBridge {

// The ad vocabulary the game and both ad bridges share.

enum class BridgeAdType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    Native = 3,
    Offerwall = 4,
    Unknown = 5,
};

enum class BridgeAdState : std::int32_t {
    Ready = 0,
    Shown = 1,
    Opened = 2,
    Clicked = 3,
    Closed = 4,
    Error = 5,
    Playended = 6,
    Rewarded = 7,
    Unknown = 8,
};

// The enumerator's name, as the log lines write it.
std::string ToString(BridgeAdType adType);
std::string ToString(BridgeAdState adState);

// One state change of one ad.
struct AdsStateMessage {
    AdsStateMessage(BridgeAdType adType, BridgeAdState adState, std::string placement, int errorCode,
                    std::string errorMessage)
        : adType(adType), adState(adState), placement(std::move(placement)), errorCode(errorCode),
          errorMessage(std::move(errorMessage)) {}

    BridgeAdType adType;
    BridgeAdState adState;
    std::string placement;
    int errorCode;
    std::string errorMessage;

    bool operator==(const AdsStateMessage&) const = default;
};

using AdMessageCallback = std::function<void(const AdsStateMessage&)>;

// A registration for the messages of one placement and type; placement "" with type Unknown
// receives every message.
struct AdMessageListenner {
    BridgeAdType adType = BridgeAdType::Unknown;
    std::string placement;
    AdMessageCallback onAdMessage;

    bool IsWildcard() const { return placement.empty() && adType == BridgeAdType::Unknown; }
};

// What RegesterAdState hands out and UnRegisterAdState takes back; compared by identity.
using AdMessageListennerToken = std::shared_ptr<AdMessageListenner>;

// Offsets of a native ad's rectangle from the screen's edges.
struct NativeRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Optional settings of one load or show; only orvaneNativeAttr is read (by the SDK bridge's
// native show).
struct AdSettings {
    explicit AdSettings(int bannerheight) : bannerHeight(bannerheight) {}
    AdSettings(int top, int buttom, int left, int right) : nativeRect{left, right, top, buttom} {}
    explicit AdSettings(Orvane::Sdk::OrvaneNativeAdViewAttributes attr) : orvaneNativeAttr(std::move(attr)) {}

    NativeRect nativeRect;
    int bannerHeight = 0;
    std::optional<Orvane::Sdk::OrvaneNativeAdViewAttributes> orvaneNativeAttr;
};

} // namespace SDKBridge
