/*
 * Passes analytics calls straight on to the native services object, with arguments unchanged and
 * nothing buffered. SdkManager creates it in Awake and reaches it through the IEventTracker
 * interface.
 */
#pragma once

#include "sdk/native/IEventTracker.h"
#include "sdk/native/PellamBridge.h"

#include <memory>

namespace Orvane::Sdk {

// IEventTracker on the native services object.
class EventTrackerAndroidManager : public IEventTracker {
public:
    // The pointer must not be null: the methods below use it without a check.
    explicit EventTrackerAndroidManager(std::shared_ptr<Native::PellamBridge> services)
        : m_Services(std::move(services)) {}

    bool IsEventTrackerReady() override { return m_Services->isEventTrackerReady(); }
    void LogFireBaseEvent(const std::string& eventName, const std::string& json) override {
        m_Services->logFireBaseEvent(eventName, json);
    }
    void LogAppsFlyerEvent(const std::string& eventName, const std::string& json) override {
        m_Services->logAppsFlyerEvent(eventName, json);
    }
    void LogGameAnalyticEvent(const std::string& eventName, double value) override {
        m_Services->logGameAnalyticEvent(eventName, value);
    }
    void LogGameAnalyticGameProgress(int state, const std::string& world, const std::string& stage,
                                     const std::string& level, int score) override {
        m_Services->logGameAnalyticGameProgress(state, world, stage, level, score);
    }
    // The native method's name begins with log, not set, but index and dimension go through in the
    // same order.
    void SetGameAnalyticCustomDimension(int i, const std::string& dimension) override {
        m_Services->logGameAnalyticCustomDimension(i, dimension);
    }

private:
    // Shared with the other managers that SdkManager builds on the same services object, so it
    // lives as long as the last of them.
    std::shared_ptr<Native::PellamBridge> m_Services;
};

} // namespace Orvane::Sdk
