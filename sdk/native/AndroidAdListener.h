/*
 * Declares the listener that stands between the SDK's thread and the game. It keeps no state: a
 * callback becomes a queue entry and returns without waiting for the main thread to handle it.
 */
#pragma once

#include "sdk/native/AdListener.h"
#include "sdk/native/AdType.h"

namespace Orvane::Sdk {

// Takes the SDK's ad callbacks on the SDK's thread and only queues them for the main thread.
class AndroidAdListener : public Native::AdListener {
public:
    // Queues nothing, since there is no ad type or placement here from which a CallBackSession
    // could be built.
    void initSuccessful() override {}
    void ready(const std::string& adType, const std::string& adPlacement) override;
    void shown(const std::string& adType, const std::string& adPlacement) override;
    void opened(const std::string& adType, const std::string& adPlacement) override;
    void clicked(const std::string& adType, const std::string& adPlacement) override;
    void closed(const std::string& adType, const std::string& adPlacement) override;
    void rewarded(const std::string& adType, const std::string& adPlacement) override;
    void playended(const std::string& adType, const std::string& adPlacement) override;
    void error(const std::string& adType, const std::string& adPlacement, int errorCode,
               const std::string& errorMessage) override;

private:
    // Static because it needs nothing from the listener; the queue belongs to AdsHelper.
    static void Queue(AdAction action, const std::string& adType, const std::string& adPlacement,
                      int errorCode, const std::string& errorMessage);
};

} // namespace Orvane::Sdk
