/*
 * Turns ad types and states into the fixed words that log lines are built from. Both switches name
 * every enumerator and have no default, so a compiler that warns about unhandled enumerators can
 * point at one added later. Unknown, and a value outside the enum such as a cast 9, leaves the
 * switch and reaches the final return.
 */
#include "sdk/bridge/AdStates.h"

namespace SDKBridge {

std::string ToString(BridgeAdType adType) {
    switch (adType) {
    case BridgeAdType::Banner:
        return "Banner";
    case BridgeAdType::Interstitial:
        return "Interstitial";
    case BridgeAdType::RewardedVideo:
        return "RewardedVideo";
    case BridgeAdType::Native:
        return "Native";
    case BridgeAdType::Offerwall:
        return "Offerwall";
    case BridgeAdType::Unknown:
        break;
    }
    return "Unknown";
}

std::string ToString(BridgeAdState adState) {
    switch (adState) {
    case BridgeAdState::Ready:
        return "Ready";
    case BridgeAdState::Shown:
        return "Shown";
    case BridgeAdState::Opened:
        return "Opened";
    case BridgeAdState::Clicked:
        return "Clicked";
    case BridgeAdState::Closed:
        return "Closed";
    case BridgeAdState::Error:
        return "Error";
    case BridgeAdState::Playended:
        return "Playended";
    case BridgeAdState::Rewarded:
        return "Rewarded";
    case BridgeAdState::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace SDKBridge
