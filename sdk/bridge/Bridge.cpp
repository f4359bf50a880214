#include "sdk/bridge/Bridge.h"

#include "engine/core/Log.h"

namespace SDKBridge {

void Bridge::Awake() {
    Engine::Log::Info("Bridge: simulated ad and event bridges");
}

} // namespace SDKBridge
