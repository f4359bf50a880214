#pragma once

#include <string>

namespace Orvane::Sdk::Native {

// What the native SDK's services object calls back; resultJson is a flat object of strings.
class MessageListener {
public:
    virtual ~MessageListener() = default;
    virtual void onResult(const std::string& action, const std::string& resultJson, int errorCode,
                          const std::string& errorMessage) = 0;
};

} // namespace Orvane::Sdk::Native
