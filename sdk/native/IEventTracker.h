/*
 * Sets out the analytics calls, implemented by SdkManager towards the game and by the manager it
 * forwards to. The log calls return nothing, so a caller gets no word on delivery.
 */
#pragma once

#include <string>

namespace Orvane::Sdk {

// The SDK's analytics back ends.
class IEventTracker {
public:
    // Lets SdkManager delete its tracker through this interface.
    virtual ~IEventTracker() = default;
    virtual bool IsEventTrackerReady() = 0;
    virtual void LogFireBaseEvent(const std::string& eventName, const std::string& json) = 0;
    virtual void LogAppsFlyerEvent(const std::string& eventName, const std::string& json) = 0;
    virtual void LogGameAnalyticEvent(const std::string& eventName, double value) = 0;
    virtual void LogGameAnalyticGameProgress(int state, const std::string& world, const std::string& stage,
                                             const std::string& level, int score) = 0;
    virtual void SetGameAnalyticCustomDimension(int i, const std::string& dimension) = 0;
};

} // namespace Orvane::Sdk
