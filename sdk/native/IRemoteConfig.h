#pragma once

#include <string>

namespace Orvane::Sdk {

// The SDK's remote configuration.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsRemoteConfigReady() = 0;
    virtual std::string GetRemoteConfig(const std::string& key) = 0;
};

} // namespace Orvane::Sdk
