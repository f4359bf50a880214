/*
 * Registers the component types before asking for the boot scene, because the scene's components
 * are found by their registered names.
 */
#include "game/startup/GameBoot.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/startup/GameComponents.h"

namespace Tesselle {

Engine::Task<void> GameBoot::LoadBootScene() {
    Engine::MainLoop& loop = Engine::MainLoop::Get();
    RegisterAllGameComponents(loop.Service<Engine::ComponentRegistry>());
    return loop.Service<Engine::AssetSystem>().LoadSceneAsync(BootSceneKey);
}

} // namespace Tesselle
