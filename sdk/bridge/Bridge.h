#pragma once

#include "framework/core/SceneSingleton.h"

namespace SDKBridge {

// Stand-in for the game's entry to ads and analytics: a persistent scene singleton that, on a
// desktop, would pick the simulated bridges. Until those exist it only says it is there.
class Bridge : public KorvoFramework::SceneSingleton<Bridge> {
protected:
    void Awake() override;
};

} // namespace SDKBridge
