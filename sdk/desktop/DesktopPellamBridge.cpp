/*
 * Logs each kind of event under its own prefix, and hands the desktop ads object and services
 * object to SdkManager as a pair.
 */
#include "sdk/desktop/DesktopPellamBridge.h"

#include "engine/core/Log.h"
#include "sdk/desktop/DesktopAdsSdk.h"
#include "sdk/native/SdkManager.h"

namespace Orvane::Sdk::Desktop {

void DesktopPellamBridge::logAppsFlyerEvent(const std::string& eventName, const std::string& json) {
    Engine::Log::Info("desktop SDK attribution event: " + eventName + " " + json);
}

void DesktopPellamBridge::logFireBaseEvent(const std::string& eventName, const std::string& json) {
    Engine::Log::Info("desktop SDK app event: " + eventName + " " + json);
}

// std::to_string writes six decimals, so a value of 1.5 is logged as 1.500000.
void DesktopPellamBridge::logGameAnalyticEvent(const std::string& eventName, double value) {
    Engine::Log::Info("desktop SDK game event: " + eventName + " " + std::to_string(value));
}

// DesktopAdsSdk derives from enable_shared_from_this, so it has to be owned by a shared_ptr, as
// make_shared arranges.
void InstallDesktopSdk(const DesktopAdSettings& settings) {
    SdkManager::UseNativeSdk(std::make_shared<DesktopAdsSdk>(settings),
                             std::make_shared<DesktopPellamBridge>());
}

} // namespace Orvane::Sdk::Desktop
