/*
 * Answers remote configuration queries by asking the native services object on each call; nothing
 * is cached here, not even readiness.
 */
#pragma once

#include "sdk/native/IRemoteConfig.h"
#include "sdk/native/PellamBridge.h"

#include <memory>

namespace Orvane::Sdk {

// IRemoteConfig on the native services object.
class RemoteConfigAndroidManager : public IRemoteConfig {
public:
    // Must not be null, as both queries use it unchecked.
    explicit RemoteConfigAndroidManager(std::shared_ptr<Native::PellamBridge> services)
        : m_Services(std::move(services)) {}

    bool IsRemoteConfigReady() override { return m_Services->isRemoteConfigReady(); }
    std::string GetRemoteConfig(const std::string& key) override { return m_Services->getRemoteConfig(key); }

private:
    std::shared_ptr<Native::PellamBridge> m_Services;
};

} // namespace Orvane::Sdk
