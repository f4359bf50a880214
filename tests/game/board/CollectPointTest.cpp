/*
 * Plays the score glow through its start, cycle and end clips on a virtual clock and checks when
 * each one runs. The fixture loads the real clips and hands the animation to CollectPoint, so the
 * times in the tests depend on the lengths of those clips. One test lands a single score, the
 * other a steady stream that keeps the glow cycling until the scores stop.
 */
#include "game/board/CollectPoint.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Animation.h"

#include <gtest/gtest.h>

namespace Tesselle::UI::Game {
namespace {

// The glow with the game's own three clips.
class CollectPointTest : public ::testing::Test {
protected:
    CollectPointTest() {
        Engine::GameObject* object = Engine::GameObject::Create("CollectPoint");
        animation = object->AddComponent<Engine::Animation>();
        // Leaves CollectPoint as the one that starts clips, so what is playing reflects its
        // decisions.
        animation->SetPlayAutomatically(false);
        for (const char* name : {"start", "cycle", "end"}) {
            auto load = loop.Service<Engine::AssetSystem>().LoadAsync<Engine::AnimationClip>(
                std::string("Assets/AddressAssets/Game/Animations/CollectPoint/") + name + ".anim");
            // The load finishes while the loop runs, so frames have to pass before the clip can be
            // fetched and added under its name.
            loop.RunUntil([&] { return load.IsCompleted(); }, 10);
            animation->AddClip(load.GetResult(), name);
        }
        glow = object->AddComponent<CollectPoint>();
        glow->m_Animation = animation;
    }

    bool Playing(const char* clip) const { return animation->IsPlaying(clip); }
    // What the game page does when a score lands.
    void ScoreLands() {
        // The glow switches its own object off after the end clip, so it has to be active again
        // before the next score can play.
        glow->GetGameObject().SetActive(true);
        glow->PlayScoreAni();
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::Animation* animation = nullptr;
    CollectPoint* glow = nullptr;
};

TEST_F(CollectPointTest, OneScoreGlowsOnceAndTheGlowHidesItself) {
    ScoreLands();
    EXPECT_TRUE(Playing("start"));
    // The start clip still runs at 1.1 seconds and has given way to the end clip by 1.3. By 1.7
    // seconds the glow is hidden.
    loop.RunFor(1100);
    EXPECT_TRUE(Playing("start"));
    loop.RunFor(200);
    EXPECT_TRUE(Playing("end")) << "nothing owed after the start: straight to the end";
    loop.RunFor(400);
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
}

TEST_F(CollectPointTest, ScoresKeepArrivingAndTheGlowCyclesUntilAboutASecondAfterTheLast) {
    // A score now, then one every 200 ms from 100 ms on for 3 s, then none.
    ScoreLands();
    loop.RunFor(100);
    for (int step = 0; step < 15; ++step) {
        loop.RunFor(200);
        ASSERT_TRUE(glow->GetGameObject().ActiveSelf()) << "step " << step;
        // Checked just before the next score lands, so the glow must have bridged the whole gap of
        // 200 ms since the last one.
        ASSERT_FALSE(Playing("end")) << "step " << step;
        glow->PlayScoreAni();
        ASSERT_LE(glow->CycleTime(), 2.0f) << "at most two seconds are ever owed";
    }
    EXPECT_TRUE(Playing("cycle"));
    EXPECT_GT(glow->CycleTime(), 0.0f);
    loop.RunFor(500);
    EXPECT_TRUE(glow->GetGameObject().ActiveSelf()) << "half a second after the last score";
    bool ended = false;
    // The end clip has to be caught while frames pass, because the loop stops once the glow has
    // hidden itself. The frame limit keeps a glow that never ends from hanging the test.
    for (int frame = 0; frame < 180 && glow->GetGameObject().ActiveSelf(); ++frame) {
        ended = ended || Playing("end");
        loop.RunFrame();
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf()) << "within three seconds of the last score";
}

} // namespace
} // namespace Tesselle::UI::Game
