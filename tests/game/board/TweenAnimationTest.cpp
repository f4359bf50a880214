/*
 * Moves an object back and forth through its tween on a virtual clock and compares its position
 * with the time that has passed. The fixture sets up a crossing of 600 units in one second
 * followed by half a second of rest, so one round takes 1500 ms. Each test starts it with DOPlay
 * and advances the loop by fixed amounts.
 */
#include "game/board/TweenAnimation.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game::Testing {
namespace {

// A shine that crosses from -300 to 300 in a second, rests half a second, and crosses again.
class TweenAnimationTest : public ::testing::Test {
protected:
    TweenAnimationTest() {
        // Asks for the world first, before the object is created.
        loop.Service<Engine::World>();
        shine = Engine::GameObject::Create("Shine")->AddComponent<TweenAnimation>();
        shine->from = {-300, 0};
        shine->to = {300, 0};
        shine->duration = 1;
        shine->interval = 0.5f;
    }
    float X() const { return shine->Transform().anchoredPosition().x; }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    TweenAnimation* shine = nullptr;
};

TEST_F(TweenAnimationTest, ItMovesLinearlyRestsAndStartsOverWithoutEnd) {
    shine->DOPlay();
    loop.RunFrame(); // a tween takes its first step the frame after it was made
    loop.RunFor(500);
    // Halfway through the crossing x is 0; the tolerance of 12 units equals 20 ms of travel.
    EXPECT_NEAR(X(), 0, 12);
    loop.RunFor(500);
    EXPECT_FLOAT_EQ(X(), 300);
    loop.RunFor(400);
    EXPECT_FLOAT_EQ(X(), 300) << "resting";
    loop.RunFor(200);
    // 1600 ms have passed, 100 ms more than one round, so x is -300 + 0.1 * 600 = -240.
    EXPECT_NEAR(X(), -240, 15) << "a tenth of a second into the next crossing";
    EXPECT_TRUE(shine->IsPlaying());
}

TEST_F(TweenAnimationTest, CountedLoopsEndAtTheFarSideAndPlayStartsThemOver) {
    shine->loops = 2;
    shine->DOPlay();
    loop.RunFrame();
    // The extra 100 ms carry the clock past the end of the second rest.
    loop.RunFor(2 * 1500 + 100);
    EXPECT_FALSE(shine->IsPlaying()) << "two crossings and their rests";
    EXPECT_FLOAT_EQ(X(), 300);
    shine->DOPlay();
    loop.RunFrame();
    loop.RunFor(500);
    EXPECT_NEAR(X(), 0, 12) << "a new first crossing";
    EXPECT_TRUE(shine->IsPlaying());
}

TEST_F(TweenAnimationTest, APauseHoldsItWhereItIsAndPlayGoesOnFromThere) {
    shine->DOPlay();
    loop.RunFrame();
    loop.RunFor(250);
    shine->DOPause();
    const float held = X();
    loop.RunFor(500);
    EXPECT_FLOAT_EQ(X(), held);
    EXPECT_FALSE(shine->IsPlaying());
    shine->DOPlay();
    loop.RunFor(250);
    // 250 ms before the pause and 250 ms after it make half a crossing; a restart would be near
    // -150 instead.
    EXPECT_NEAR(X(), 0, 12) << "resumed, not restarted";
}

TEST_F(TweenAnimationTest, ItTellsItsOnPlayListenersAndSaysWhetherItHasAny) {
    EXPECT_FALSE(shine->hasOnPlay());
    int plays = 0;
    shine->onPlay.AddListener([&] { ++plays; });
    EXPECT_TRUE(shine->hasOnPlay());
    shine->DOPlay();
    shine->DOPlay();
    EXPECT_EQ(plays, 1) << "playing again while it plays changes nothing";
    shine->DOPause();
    shine->DOPlay();
    EXPECT_EQ(plays, 2);
}

} // namespace
} // namespace Tesselle::UI::Game::Testing
