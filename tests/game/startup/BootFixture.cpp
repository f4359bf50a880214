#include "tests/game/startup/BootFixture.h"

#include "game/startup/GameBoot.h"

namespace Tesselle::Testing {

BootFixture::BootFixture() = default;

void LoadBootScene(Engine::MainLoop& loop) {
    Engine::Task<void> boot = GameBoot::LoadBootScene();
    ASSERT_TRUE(loop.RunUntil([&] { return boot.IsCompleted(); }, 10));
    boot.GetResult();
    ASSERT_EQ(loop.Service<Engine::World>().ActiveSceneName(), "BootScene");
}

} // namespace Tesselle::Testing
