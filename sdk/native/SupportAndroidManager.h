#pragma once

#include "sdk/native/ISupport.h"
#include "sdk/native/PellamBridge.h"

#include <memory>

namespace Orvane::Sdk {

// ISupport on the native services object. The services object of this platform has no
// advertising identifiers, keychain or second login: those answer "" and do nothing.
class SupportAndroidManager : public ISupport {
public:
    explicit SupportAndroidManager(std::shared_ptr<Native::PellamBridge> services)
        : m_Services(std::move(services)) {}

    std::string GetCountryCode() override { return m_Services->getCountryCode(); }
    std::string GetChannel() override { return m_Services->getChannel(); }
    std::string GetSystemVersion() override { return m_Services->getSystemVersion(); }
    std::string GetAppVersionName() override { return m_Services->getAppVersionName(); }
    std::string GetDeviceId() override { return m_Services->getDeviceId(); }
    std::string GetDeepLinkUrlScheme() override { return m_Services->getDeepLinkUrlScheme(); }
    std::string GetConversionData() override { return m_Services->getConversionData(); }
    std::string GetiOSIDFA() override { return ""; }
    std::string GetiOSIDFV() override { return ""; }
    void RateUs() override { m_Services->rateUs(); }
    // The result arrives through the services object's message listener.
    void FacebookLogin(LoginCallback) override { m_Services->facebookLogin(); }
    void AppleLogin(LoginCallback) override {}
    void FacebookLogout() override { m_Services->facebookLogout(); }
    std::string getKeychainValueWithKey(const std::string&) override { return ""; }
    void setKeychainValue(const std::string&, const std::string&) override {}

private:
    std::shared_ptr<Native::PellamBridge> m_Services;
};

} // namespace Orvane::Sdk
