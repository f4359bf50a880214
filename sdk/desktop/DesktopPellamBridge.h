#pragma once

#include "sdk/native/PellamBridge.h"

namespace Orvane::Sdk::Desktop {

// The desktop stand-in of the SDK's services object: events go to the log, the device answers
// plain desktop values, remote configuration is never ready and logins never answer.
class DesktopPellamBridge : public Native::PellamBridge {
public:
    void setMessageCallBackListener(std::shared_ptr<Native::MessageListener>) override {}
    bool isEventTrackerReady() override { return true; }
    void logAppsFlyerEvent(const std::string& eventName, const std::string& json) override;
    void logFireBaseEvent(const std::string& eventName, const std::string& json) override;
    void logGameAnalyticEvent(const std::string& eventName, double value) override;
    void logGameAnalyticCustomDimension(int, const std::string&) override {}
    void logGameAnalyticGameProgress(int, const std::string&, const std::string&, const std::string&,
                                     int) override {}
    void rateUs() override {}
    std::string getDeviceId() override { return "desktop"; }
    std::string getChannel() override { return "desktop"; }
    std::string getCountryCode() override { return "US"; }
    std::string getSystemVersion() override { return "linux"; }
    std::string getAppVersionName() override { return "desktop"; }
    std::string getDeepLinkUrlScheme() override { return ""; }
    std::string getConversionData() override { return "{}"; }
    bool isRemoteConfigReady() override { return false; }
    std::string getRemoteConfig(const std::string&) override { return ""; }
    void facebookLogin() override {}
    void facebookLogout() override {}
};

// Makes the desktop stand-ins the native SDK that the next SdkManager wires.
struct DesktopAdSettings;
void InstallDesktopSdk(const DesktopAdSettings& settings);

} // namespace Orvane::Sdk::Desktop
