/*
 * Resolves ad type and placement to an AdUnit while the session is being built, so whoever takes
 * it from the queue needs no further lookup.
 */
#include "sdk/native/CallBackSession.h"

#include "sdk/native/AdsHelper.h"

namespace Orvane::Sdk {

CallBackSession::CallBackSession(AdAction action, const std::string& adType, const std::string& adPlacement,
                                 int errorCode, std::string errorMessage)
    : action(action), unit(AdsHelper::parseAdPlacementName(adType, adPlacement)), errorCode(errorCode),
      errorMessage(std::move(errorMessage)) {}

// Translates the action's name, then delegates, so both constructors resolve the unit alike.
CallBackSession::CallBackSession(const std::string& action, const std::string& adType,
                                 const std::string& adPlacement, int errorCode, std::string errorMessage)
    : CallBackSession(AdsHelper::GetAdAction(action), adType, adPlacement, errorCode,
                      std::move(errorMessage)) {}

} // namespace Orvane::Sdk
