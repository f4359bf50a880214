#include "tests/game/startup/BootFixture.h"

#include "game/startup/GameBoot.h"

namespace Tesselle::Testing {

BootFixture::BootFixture() = default;

void BootFixture::Boot() {
    Engine::Task<void> boot = GameBoot::LoadBootScene();
    ASSERT_TRUE(loop.RunUntil([&] { return boot.IsCompleted(); }, 10));
    boot.GetResult();
    ASSERT_TRUE(SceneIs("BootScene"));
}

} // namespace Tesselle::Testing
