/*
 * Checks clip playback, state switching and particle bursts by stepping a frame loop and reading
 * back what the components wrote. The fixture builds a panel with an icon and a badge as children,
 * and ShowClip makes a clip whose curves address those children by name, so the names in both
 * places must agree. Expected values follow from frame counts at 60 frames per second. Where
 * settings must be in place before playback starts, the object stays inactive until it is
 * configured.
 */
#include "UiScene.h"

#include "engine/core/Time.h"

#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ParticleSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Logs the animation events its object receives, with the frame they arrive on.
class EventLog : public Component {
public:
    std::vector<std::string> log;

protected:
    void OnAnimationEvent(const std::string& function, const std::string& parameter) override {
        // The frame number lets a test check when an event fired as well as its order.
        log.push_back(function + "(" + parameter + ")@" + std::to_string(Time::frameCount()));
    }
};

// 0.5 s: moves x from 0 to 100, fades the icon child in, fills it, and hides the badge at the end.
std::shared_ptr<AnimationClip> ShowClip(WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>();
    // The default-clip test looks the clip up by this name, since SetDefaultClip is given none.
    clip->name = "Show";
    clip->wrapMode = wrap;
    // An empty path addresses the animated object itself, other paths name a child. Keys are
    // {time, value} pairs: x at 0.25 s is halfway from 0 to 100, so 50. The badge holds 1 until
    // 0.4 s and is therefore still active at the mid-clip check.
    clip->curves = {
        {"", AnimatedProperty::PositionX, {{0, 0}, {0.5f, 100}}},
        {"Icon", AnimatedProperty::Alpha, {{0, 0}, {0.25f, 1}}},
        {"Icon", AnimatedProperty::Fill, {{0, 0}, {0.5f, 1}}},
        {"Badge", AnimatedProperty::Active, {{0, 1}, {0.4f, 1}, {0.5f, 0}}},
    };
    clip->events = {{0, "Begin", ""}, {0.25f, "Half", "x"}};
    return clip;
}

class AnimationTest : public UiScene {
protected:
    AnimationTest() {
        object = MakeElement(canvas->GetGameObject(), "Panel", {}, {100, 100});
        icon = MakeElement(*object, "Icon", {}, {50, 50})->AddComponent<Image>();
        icon->SetType(ImageType::Filled);
        badge = MakeElement(*object, "Badge", {}, {10, 10});
        events = object->AddComponent<EventLog>();
    }

    // This initialiser runs before the constructor body, which needs the canvas as the panel's
    // parent.
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* object = nullptr;
    Image* icon = nullptr;
    GameObject* badge = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimationTest, AClipDrivesItsPropertiesAndStopsOnItsLastFrame) {
    Animation* animation = object->AddComponent<Animation>();
    animation->AddClip(ShowClip(), "Show");
    EXPECT_FALSE(animation->Play("Missing"));
    ASSERT_TRUE(animation->Play("Show"));
    EXPECT_TRUE(animation->IsPlaying("Show"));

    loop.RunFrames(15); // 0.25 s
    EXPECT_NEAR(object->Transform().anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(icon->Alpha(), 1, 1e-3f);
    EXPECT_NEAR(icon->FillAmount(), 0.5f, 1e-3f);
    EXPECT_TRUE(badge->ActiveSelf());

    loop.RunFrames(15);
    EXPECT_FALSE(animation->IsPlaying("Show"));
    // 30 frames are the clip's full 0.5 s. The exact comparison demands the last key's value
    // itself, not a sample just short of it.
    EXPECT_EQ(object->Transform().anchoredPosition().x, 100);
    EXPECT_FALSE(badge->ActiveSelf());
    // Begin is keyed at time 0 but arrives with the first frame, not inside Play.
    EXPECT_EQ(events->log, (std::vector<std::string>{"Begin()@1", "Half(x)@15"}));
}

TEST_F(AnimationTest, ALoopingClipComesRoundAndFiresItsEventsEachTime) {
    Animation* animation = object->AddComponent<Animation>();
    animation->AddClip(ShowClip(WrapMode::Loop), "Show");
    animation->Play("Show");
    loop.RunFrames(36); // 0.6 s: a little past the start of the second round
    EXPECT_TRUE(animation->IsPlaying());
    // 0.6 s less one round of 0.5 s leaves 0.1 s, a fifth of the way from 0 to 100.
    EXPECT_NEAR(object->Transform().anchoredPosition().x, 20, 1e-2f);
    // The second Begin comes on frame 30, where 0.5 s wraps to the start. The next Half would be
    // due at 0.75 s, frame 45, beyond this run.
    EXPECT_EQ(events->log, (std::vector<std::string>{"Begin()@1", "Half(x)@15", "Begin()@30"}));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenTheObjectBecomesActive) {
    object->SetActive(false);
    Animation* animation = object->AddComponent<Animation>();
    animation->SetDefaultClip(ShowClip());
    EXPECT_FALSE(animation->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("Show"));
    // No frame has run since activation, so x is still 0 here and the next five frames must leave
    // it there.
    animation->Stop();
    loop.RunFrames(5);
    EXPECT_EQ(object->Transform().anchoredPosition().x, 0) << "stopped, it no longer moves";
}

TEST_F(AnimationTest, AnAnimatorFollowsItsBoolParameters) {
    auto idle = std::make_shared<AnimationClip>();
    // A single key holds the scale at 1, which is what undoes the 2 left behind by the Play state.
    idle->curves = {{"", AnimatedProperty::ScaleX, {{0, 1}}}};
    auto play = std::make_shared<AnimationClip>();
    play->curves = {{"", AnimatedProperty::ScaleX, {{0, 1}, {0.5f, 2}}}};
    object->SetActive(false);
    Animator* animator = object->AddComponent<Animator>();
    // What a template declares: states, transitions and a parameter.
    ASSERT_TRUE(animator->AddState("Idle", idle));
    ASSERT_TRUE(animator->AddState("Play", play));
    EXPECT_FALSE(animator->AddState("Play", idle)) << "state names are unique";
    // The fields are source state, target state, parameter and the value that triggers the move.
    // An empty source matches whatever state is current, and here it is the one route back from
    // Play to Idle.
    animator->AddTransition({"Idle", "Play", "AnimPlay", true});
    animator->AddTransition({"", "Idle", "AnimPlay", false});
    animator->AddParameter({"AnimPlay", false});
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetBool("AnimPlay", true);
    // 60 frames are 1 s, twice the length of the Play clip, so the state has to outlast its clip.
    loop.RunFrames(60);
    EXPECT_EQ(animator->CurrentState(), "Play");
    EXPECT_NEAR(object->Transform().LocalScale().x, 2, 1e-3f) << "a state holds its clip's last frame";
    animator->SetBool("AnimPlay", false);
    // One frame must be enough both to take the transition and to write Idle's scale.
    loop.RunFrame();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(object->Transform().LocalScale().x, 1);
    EXPECT_FALSE(animator->GetBool("NoSuchFlag"));
}

TEST_F(AnimationTest, AParticleBurstPlaysUntilItsLastParticleDiesAndTakesItsChildrenAlong) {
    GameObject* effect = GameObject::Create("Effect");
    effect->SetActive(false);
    auto* root = effect->AddComponent<ParticleSystem>();
    root->SetDuration(0.5f);
    root->SetStartLifetime(1);
    auto* child = GameObject::Create("StarBurst", effect)->AddComponent<ParticleSystem>();
    child->SetDuration(2);
    child->SetStartLifetime(0.5f);
    effect->SetActive(true);
    root->SetStartColor(Color::FromRgb(0x33CC66)); // before the first step: the burst takes it

    EXPECT_TRUE(root->IsPlaying());
    loop.RunFrame();
    // This is an ASSERT because the checks after it index the first particle.
    ASSERT_EQ(root->Particles().size(), 20u);
    EXPECT_EQ(root->Particles()[0].color, Color::FromRgb(0x33CC66));
    EXPECT_GT(root->Particles()[0].position.Length(), 0) << "particles fly";

    // With the frame above this makes 63 frames, 1.05 s: the root's 1 s burst particles are gone,
    // while the child runs for 2 s.
    loop.RunFrames(62); // past the root's duration and its particles' lifetime
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_TRUE(root->Particles().empty());
    EXPECT_TRUE(root->IsAlive()) << "the child's longer duration keeps the effect alive";
    // 123 frames in total, 2.05 s, take the child past its 2 s duration as well.
    loop.RunFrames(60);
    EXPECT_FALSE(root->IsAlive());

    root->Play();
    EXPECT_TRUE(child->IsPlaying()) << "playing the root plays its children";
    root->Stop();
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(AnimationTest, TheSameSeedGivesTheSameBurst) {
    // Copies the positions out before the effect is destroyed. Neither call sets a seed, so the
    // exact comparison rests on both systems starting from the same one.
    const auto burst = [&] {
        GameObject* effect = GameObject::Create("Effect");
        auto* system = effect->AddComponent<ParticleSystem>();
        loop.RunFrame();
        std::vector<Vector2> positions;
        for (const Particle& p : system->Particles())
            positions.push_back(p.position);
        Destroy(*effect);
        return positions;
    };
    EXPECT_EQ(burst(), burst());
}

} // namespace
} // namespace Engine
