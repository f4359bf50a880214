/*
 * Checks the timed scaling of the balance text: it grows evenly on both axes, reaches its target
 * in the given time and gives way to a newer scaling. Time is virtual, so the tests stop in the
 * middle of a scaling and look at it.
 */
#include "game/redeem/UIPandaBar.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Common {
namespace {

class UIPandaBarTest : public ::testing::Test {
protected:
    UIPandaBarTest() {
        // Asks for the world first, so that it exists when the objects are created.
        loop.Service<Engine::World>();
        Engine::GameObject* object = Engine::GameObject::Create("PandaBar");
        bar = object->AddComponent<UIPandaBar>();
        bar->DollorText = Engine::GameObject::Create("DollorText", object)->AddComponent<Engine::Text>();
    }
    float Scale() const { return bar->DollorText->Transform().LocalScale().x; }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    UIPandaBar* bar = nullptr;
};

TEST_F(UIPandaBarTest, TheBalanceTextScalesUniformlyInTheGivenTime) {
    bar->ScaleDollorText(1.1f, 0.2f);
    loop.RunFrame();
    // Half of the 200 ms: the scale must lie strictly between start and target, which rules out a
    // jump.
    loop.RunFor(100);
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.1f);
    loop.RunFor(100);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_FLOAT_EQ(bar->DollorText->Transform().LocalScale().y, 1.1f);
}

TEST_F(UIPandaBarTest, ANewScalingEndsTheOneStillRunning) {
    bar->ScaleDollorText(2.0f, 1.0f);
    loop.RunFor(200);
    bar->ScaleDollorText(1.0f, 0.1f);
    // Runs to 1200 ms, past the end of both scalings, so a first one still alive would have left
    // its 2 behind.
    loop.RunFor(1000);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the first scaling would have ended at 2";
}

} // namespace
} // namespace Tesselle::UI::Common
