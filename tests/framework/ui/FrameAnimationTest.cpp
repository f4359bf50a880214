/*
 * Tests two components that step through a list by time: FrameAnimation through sprites, hiding
 * its object after the last, and AniText through phrases, starting again after the last. Both
 * begin when their object becomes active, so each test fills in the fields on an inactive object
 * and activates it afterwards. Time is the loop's virtual clock at 1/60 s a frame, which lets the
 * tests count frames: a `space` of 0.1 s is six of them.
 */
#include "framework/ui/FrameAnimation.h"
#include "framework/ui/AniText.h"

#include "tests/framework/support/UiFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvoFramework::UI {
namespace {

class FrameAnimationTest : public Testing::UiFixture {
protected:
    std::shared_ptr<const Engine::Sprite> MakeSprite(const std::string& name) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
    // An inactive object with the animation, activated the way an instantiated template is.
    FrameAnimation* MakeAnimation(std::vector<std::string> names, float space) {
        Engine::GameObject* object = MakeElement(MakeCanvas("Canvas")->GetGameObject(), "Burst");
        // Activation starts the play, so the object stays off until the sprites and the interval
        // are set. Activated with an empty list, it would hide itself at once.
        object->SetActive(false);
        auto* animation = object->AddComponent<FrameAnimation>();
        for (const std::string& name : names)
            animation->animationSprites.push_back(MakeSprite(name));
        animation->space = space;
        object->SetActive(true);
        return animation;
    }
    static std::string Shown(const FrameAnimation& animation) {
        auto sprite = animation.GetComponent<Engine::Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }
};

TEST_F(FrameAnimationTest, ShowsEachSpriteForItsSpaceThenHidesTheObject) {
    FrameAnimation* animation = MakeAnimation({"f0", "f1", "f2"}, 0.1f);
    EXPECT_EQ(animation->AnimationAmount(), 3);
    std::vector<std::string> seen{Shown(*animation)};
    // The sprite is sampled at frames 5, 11 and 17, shortly before each switch is due, which keeps
    // rounding of the clock out of the result. The first "f0" in the expected list was taken
    // before any frame ran.
    for (int frame = 1; frame <= 18; ++frame) {
        loop.RunFrame();
        if (frame % 6 == 5)
            seen.push_back(Shown(*animation));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f0", "f1", "f2"}));
    EXPECT_FALSE(animation->GetGameObject().ActiveSelf());
}

TEST_F(FrameAnimationTest, AnEmptyListHidesTheObjectAtOnce) {
    FrameAnimation* animation = MakeAnimation({}, 0.1f);
    EXPECT_FALSE(animation->GetGameObject().ActiveSelf());
}

TEST_F(FrameAnimationTest, PlayingAgainShowsTheObjectAndStartsOver) {
    FrameAnimation* animation = MakeAnimation({"f0", "f1"}, 0.1f);
    // Two sprites of six frames each end after 12 frames, so 20 are more than enough.
    loop.RunFrames(20);
    ASSERT_FALSE(animation->GetGameObject().ActiveSelf());
    animation->PlayAnimation();
    EXPECT_TRUE(animation->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(*animation), "f0");

    // Replayed midway, the earlier run stops: it must not hide the object at its own end.
    loop.RunFrames(3);
    animation->PlayAnimation();
    // The earlier run had 9 of its 12 frames left at the replay. Ten frames later it would have
    // hidden the object, while the new run is on its second sprite and ends two frames after that.
    loop.RunFrames(10);
    EXPECT_TRUE(animation->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(*animation), "f1");
    loop.RunFrames(2);
    EXPECT_FALSE(animation->GetGameObject().ActiveSelf());
}

TEST_F(FrameAnimationTest, AniTextCyclesItsPhrasesEachJustOverTheInterval) {
    Engine::GameObject* object =
        Engine::GameObject::Create("Loading", &MakeCanvas("Canvas")->GetGameObject());
    object->SetActive(false);
    auto* label = object->AddComponent<Engine::Text>();
    auto* aniText = object->AddComponent<AniText>();
    aniText->descriptions = {"Loading.", "Loading..", "Loading..."};
    object->SetActive(true);
    EXPECT_EQ(label->GetText(), "Loading.");

    // Record the frames at which the phrase changes: each lasts just over 0.5 s, which the
    // float sum of 1/60 s frames passes on the 30th or 31st frame.
    std::vector<std::string> shown;
    std::vector<int> changes;
    // Four changes take at most 4 × 31 = 124 frames and a fifth needs at least 150, so 130 frames
    // hold exactly four.
    for (int frame = 1; frame <= 130; ++frame) {
        const std::string before = label->GetText();
        loop.RunFrame();
        if (label->GetText() != before) {
            shown.push_back(label->GetText());
            changes.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading..", "Loading...", "Loading.", "Loading.."}));
    // An ASSERT, because the lines below index into the list and must not run on an empty one.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_GE(changes[0], 30);
    EXPECT_LE(changes[0], 31);
    // Gaps are compared instead of frame numbers, so the one frame of slack in each phrase does
    // not add up.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 30);
        EXPECT_LE(changes[i] - changes[i - 1], 31);
    }
}

} // namespace
} // namespace KorvoFramework::UI
