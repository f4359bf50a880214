#pragma once

#include "sdk/native/AdType.h"
#include "sdk/native/AdsConfig.h"
#include "sdk/native/CallBackSession.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Sdk {

// The SDK side's shared ad state: the configured units and the queue of callbacks that the
// SDK's threads fill and the main thread drains. Every member takes the one lock.
class AdsHelper {
public:
    // Replaces the configured units (a second manager must not list them twice).
    static void SetAds(std::vector<AdUnit> units);
    static std::vector<AdUnit> ads();

    static void Enqueue(CallBackSession session);
    // The oldest callback, if any.
    static std::optional<CallBackSession> TakeOldest();
    static void ClearCallbacks();

    // The unit a callback names: by name ignoring case, or for "unknown" the first unit of the
    // type. Throws std::invalid_argument("adType can't be null or empty") for a blank type.
    static std::optional<AdUnit> parseAdPlacementName(const std::string& adType,
                                                      const std::string& adPlacement);
    static AdType GetAdType(const std::string& text);
    static AdAction GetAdAction(const std::string& text);

private:
    struct State {
        std::mutex lock;
        std::vector<AdUnit> ads;
        std::deque<CallBackSession> callDelegate;
    };
    static State& Shared();
};

} // namespace Orvane::Sdk
