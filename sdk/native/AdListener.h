#pragma once

#include <string>

namespace Orvane::Sdk::Native {

// What the native SDK's ads object calls back, possibly on a thread of its own. adType is an
// AdType name in any case; adPlacement a placement name.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void initSuccessful() = 0;
    virtual void ready(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void shown(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void opened(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void clicked(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void closed(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void rewarded(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void playended(const std::string& adType, const std::string& adPlacement) = 0;
    virtual void error(const std::string& adType, const std::string& adPlacement, int errorCode,
                       const std::string& errorMessage) = 0;
};

} // namespace Orvane::Sdk::Native
