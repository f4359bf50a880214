/*
 * Abstracts the native services object so that the managers above it do not depend on the
 * platform. SdkManager hands one shared instance to the event, remote configuration and support
 * managers. Most calls answer at once or return nothing, while results that come later go to the
 * registered MessageListener.
 */
#pragma once

#include "sdk/native/MessageListener.h"

#include <memory>
#include <string>

namespace Orvane::Sdk::Native {

// The native SDK's services object: analytics, remote configuration, device information, logins.
class PellamBridge {
public:
    virtual ~PellamBridge() = default;
    // The listener is passed as a shared_ptr, so an implementation can keep it alive for as long
    // as it may call back.
    virtual void setMessageCallBackListener(std::shared_ptr<MessageListener> listener) = 0;
    virtual bool isEventTrackerReady() = 0;
    virtual void logAppsFlyerEvent(const std::string& eventName, const std::string& json) = 0;
    virtual void logFireBaseEvent(const std::string& eventName, const std::string& json) = 0;
    virtual void logGameAnalyticEvent(const std::string& eventName, double value) = 0;
    virtual void logGameAnalyticCustomDimension(int index, const std::string& dimension) = 0;
    virtual void logGameAnalyticGameProgress(int state, const std::string& world, const std::string& stage,
                                             const std::string& level, int score) = 0;
    virtual void rateUs() = 0;
    virtual std::string getDeviceId() = 0;
    virtual std::string getChannel() = 0;
    virtual std::string getCountryCode() = 0;
    virtual std::string getSystemVersion() = 0;
    virtual std::string getAppVersionName() = 0;
    virtual std::string getDeepLinkUrlScheme() = 0;
    virtual std::string getConversionData() = 0;
    virtual bool isRemoteConfigReady() = 0;
    virtual std::string getRemoteConfig(const std::string& key) = 0;
    // Takes no callback, unlike ISupport::FacebookLogin, so the caller's callback has to be kept
    // on this side until the result comes in.
    virtual void facebookLogin() = 0;
    virtual void facebookLogout() = 0;
};

} // namespace Orvane::Sdk::Native
