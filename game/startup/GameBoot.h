#pragma once

#include "engine/task/Task.h"

namespace Tesselle {

// How the game comes up. The app makes the main loop and the services the game stands on
// (the device store opened, the server settings, the renderer), then starts the game with
// LoadBootScene and runs frames: the boot scene's start-up component brings up the page
// manager and the controllers, its loading page restores the player, logs in and, after
// 1.25 s of game time, loads the game scene with its board.
class GameBoot {
public:
    static constexpr const char* BootSceneKey = "Assets/Scenes/BootScene.scene";

    // Registers the game's component types on the current loop and loads the boot scene in
    // place of the loaded one. The task ends once the boot scene is in place (a frame or two);
    // it fails when the scene file cannot be read.
    static Engine::Task<void> LoadBootScene();
};

} // namespace Tesselle
