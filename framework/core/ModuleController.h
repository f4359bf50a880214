#pragma once

#include "framework/core/SceneSingleton.h"

namespace KorvoFramework {

// A scene singleton that the game's start-up starts: `UIGameController::Instance()->OnGameStart()`.
template <class T> class ModuleController : public SceneSingleton<T> {
public:
    // Begins the module's work (loading its configuration, say) and returns at once.
    virtual void OnGameStart() {}
};

} // namespace KorvoFramework
