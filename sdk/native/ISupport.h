/*
 * Sets out device information, logins and key-value storage as the game sees them. The queries
 * return their text directly, while a login reports later through its callback.
 */
#pragma once

#include <functional>
#include <string>

namespace Orvane::Sdk {

// The SDK's device services and logins. A login's callback receives the result's JSON text.
class ISupport {
public:
    using LoginCallback = std::function<void(const std::string& resultJson)>;

    virtual ~ISupport() = default;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetChannel() = 0;
    virtual std::string GetSystemVersion() = 0;
    virtual std::string GetAppVersionName() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetDeepLinkUrlScheme() = 0;
    virtual std::string GetConversionData() = 0;
    // PellamBridge has no counterpart for the iOS identifiers, the keychain or the Apple login, so
    // an implementation must answer these itself.
    virtual std::string GetiOSIDFA() = 0;
    virtual std::string GetiOSIDFV() = 0;
    virtual void RateUs() = 0;
    // Taken by value, so an implementation can move the callback into storage until the result
    // arrives.
    virtual void FacebookLogin(LoginCallback callback) = 0;
    virtual void AppleLogin(LoginCallback callback) = 0;
    virtual void FacebookLogout() = 0;
    virtual std::string getKeychainValueWithKey(const std::string& key) = 0;
    virtual void setKeychainValue(const std::string& key, const std::string& value) = 0;
};

} // namespace Orvane::Sdk
