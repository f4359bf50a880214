/*
 * Brings a test's loop to the boot scene, or throws if the load takes more than ten frames or ends
 * elsewhere.
 */
#include "tests/game/startup/BootFixture.h"

#include "game/startup/GameBoot.h"

namespace Tesselle::Testing {

BootFixture::BootFixture() = default;

void LoadBootScene(Engine::MainLoop& loop) {
    Engine::Task<void> boot = GameBoot::LoadBootScene();
    using KorvoFramework::Testing::RequireStep;
    RequireStep(loop.RunUntil([&] { return boot.IsCompleted(); }, 10), "the boot scene did not load");
    // Completion does not mean success: a failed load throws here.
    boot.GetResult();
    RequireStep(loop.Service<Engine::World>().ActiveSceneName() == "BootScene",
                "the boot scene is not in place");
}

} // namespace Tesselle::Testing
