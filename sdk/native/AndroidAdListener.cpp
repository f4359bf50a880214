/*
 * Turns the SDK's ad callbacks into CallBackSession records and puts them in AdsHelper's queue.
 * The public methods only choose the AdAction; Queue builds the session and is the one place where
 * a rejected ad type is caught. No game code runs from here: SdkManager takes the sessions out
 * again on the main thread, oldest first.
 */
#include "sdk/native/AndroidAdListener.h"

#include "engine/core/Log.h"
#include "sdk/native/AdsHelper.h"

#include <stdexcept>

namespace Orvane::Sdk {

void AndroidAdListener::ready(const std::string& adType, const std::string& adPlacement) {
    // Only error() has a code and message to pass on, so this and the other callbacks fill in -1
    // and an empty text.
    Queue(AdAction::ready, adType, adPlacement, -1, "");
}
void AndroidAdListener::shown(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::shown, adType, adPlacement, -1, "");
}
void AndroidAdListener::opened(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::opened, adType, adPlacement, -1, "");
}
void AndroidAdListener::clicked(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::clicked, adType, adPlacement, -1, "");
}
void AndroidAdListener::closed(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::closed, adType, adPlacement, -1, "");
}
void AndroidAdListener::rewarded(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::rewarded, adType, adPlacement, -1, "");
}
void AndroidAdListener::playended(const std::string& adType, const std::string& adPlacement) {
    Queue(AdAction::playended, adType, adPlacement, -1, "");
}
void AndroidAdListener::error(const std::string& adType, const std::string& adPlacement, int errorCode,
                              const std::string& errorMessage) {
    Queue(AdAction::error, adType, adPlacement, errorCode, errorMessage);
}

void AndroidAdListener::Queue(AdAction action, const std::string& adType, const std::string& adPlacement,
                              int errorCode, const std::string& errorMessage) {
    try {
        // The session is built before Enqueue is entered, so when its constructor throws, the
        // queue stays as it was. Exceptions of other types are not caught here and reach the
        // caller.
        AdsHelper::Enqueue(CallBackSession(action, adType, adPlacement, errorCode, errorMessage));
    } catch (const std::invalid_argument& error) {
        // A callback without a type cannot be routed: dropped, the later ones keep flowing.
        Engine::Log::Error(error.what());
    }
}

} // namespace Orvane::Sdk
