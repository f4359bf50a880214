#pragma once

#include "sdk/native/AdType.h"
#include "sdk/native/AdsConfig.h"

#include <optional>
#include <string>

namespace Orvane::Sdk {

// One ad callback of the SDK, waiting for the main thread. A placement that is not configured
// gives a session without unit. Throws std::invalid_argument for a blank adType.
struct CallBackSession {
    CallBackSession(AdAction action, const std::string& adType, const std::string& adPlacement, int errorCode,
                    std::string errorMessage);
    CallBackSession(const std::string& action, const std::string& adType, const std::string& adPlacement,
                    int errorCode, std::string errorMessage);

    AdAction action;
    std::optional<AdUnit> unit;
    int errorCode;
    std::string errorMessage;
};

} // namespace Orvane::Sdk
