#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine {
namespace {

// A component with a plain value behind a getter and a setter.
class Gauge : public Component {
public:
    float Level() const { return m_Level; }
    void SetLevel(float level) { m_Level = level; }

private:
    float m_Level = 0;
};

// One kind of bound tween: how to start it on an object, which value it drives, and the
// target Kill(target) knows it by.
struct BoundKind {
    const char* name;
    std::function<Tween(TweenRunner&, GameObject&)> start;
    std::function<float(GameObject&)> value;
    std::function<const void*(GameObject&)> target;
};

const void* TransformOf(GameObject& object) {
    return &object.Transform();
}

const BoundKind Kinds[] = {
    {"LocalMove",
     [](TweenRunner&, GameObject& o) {
         return TransformTweens::LocalMove(o.Transform(), {100, 0}, 1);
     },
     [](GameObject& o) { return o.Transform().LocalPosition().x; }, TransformOf},
    {"LocalMoveY",
     [](TweenRunner&, GameObject& o) { return TransformTweens::LocalMoveY(o.Transform(), 100, 1); },
     [](GameObject& o) { return o.Transform().LocalPosition().y; }, TransformOf},
    {"Move",
     [](TweenRunner&, GameObject& o) {
         return TransformTweens::Move(o.Transform(), {100, 0}, 1);
     },
     [](GameObject& o) { return o.Transform().Position().x; }, TransformOf},
    {"Scale",
     [](TweenRunner&, GameObject& o) {
         return TransformTweens::Scale(o.Transform(), {2, 2}, 1);
     },
     [](GameObject& o) { return o.Transform().LocalScale().x; }, TransformOf},
    {"ComponentValue",
     [](TweenRunner& r, GameObject& o) {
         return r.To(*o.GetComponent<Gauge>(), &Gauge::Level, &Gauge::SetLevel, 1.0f, 1);
     },
     [](GameObject& o) { return o.GetComponent<Gauge>()->Level(); },
     [](GameObject& o) -> const void* { return o.GetComponent<Gauge>(); }},
    {"ColourFade",
     [](TweenRunner& r, GameObject& o) {
         return r.To(*o.GetComponent<Image>(), &Graphic::GetColor, &Graphic::SetColor, Color(1, 1, 1, 0), 1);
     },
     [](GameObject& o) { return o.GetComponent<Image>()->Alpha(); },
     [](GameObject& o) -> const void* { return o.GetComponent<Image>(); }},
    {"FromTo",
     [](TweenRunner& r, GameObject& o) {
         return r.FromTo(o.Transform(), &RectTransform::SetAnchoredPosition, Vector2(0, 0), {100, 0}, 1);
     },
     [](GameObject& o) { return o.Transform().anchoredPosition().x; }, TransformOf},
    // The sequence's callback touches the target too: only the sequence's own binding keeps it off.
    {"Sequence",
     [](TweenRunner& r, GameObject& o) -> Tween {
         RectTransform* t = &o.Transform();
         return r.NewSequence(*t)
             .Append(TransformTweens::Scale(*t, {2, 2}, 0.5))
             .AppendCallback([t] {
                 t->SetLocalPosition({1, 1});
             })
             .Append(TransformTweens::Scale(*t, {3, 3}, 0.5));
     },
     [](GameObject& o) { return o.Transform().LocalScale().x; }, TransformOf},
};

class BoundTweenTest : public ::testing::TestWithParam<BoundKind> {
protected:
    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
    TweenRunner& runner = loop.Service<TweenRunner>();

    GameObject& MakeTarget() {
        GameObject* object = GameObject::Create("Target");
        object->AddComponent<Gauge>();
        object->AddComponent<Image>();
        return *object;
    }
};

// The object's memory is freed at the start of the frame after its destruction: a tween that
// touched it then would be a heap-use-after-free under the asan preset.
TEST_P(BoundTweenTest, DestroyingTheTargetMidFlightKillsTheTweenBeforeItTouchesIt) {
    GameObject& object = MakeTarget();
    const float before = GetParam().value(object);
    Tween tween = GetParam().start(runner, object);
    bool completed = false;
    tween.OnComplete([&] { completed = true; });
    loop.RunFrames(10);
    ASSERT_TRUE(tween.IsPlaying());
    ASSERT_NE(GetParam().value(object), before) << "the tween drives its target while it lives";

    Destroy(object);
    loop.RunFrames(90);

    EXPECT_EQ(tween.State(), TweenState::Killed);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FALSE(completed);
}

TEST_P(BoundTweenTest, KillByTargetFindsTheTween) {
    GameObject& object = MakeTarget();
    Tween tween = GetParam().start(runner, object);
    loop.RunFrames(3);
    EXPECT_EQ(runner.Kill(GetParam().target(object)), 1);
    EXPECT_EQ(tween.State(), TweenState::Killed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundTweenTest, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<BoundKind>& info) { return info.param.name; });

// A sequence bound to one object, holding a tween bound to another: when the other dies, its
// tween stops and the rest of the timeline plays on to completion.
TEST(BoundSequenceTest, AChildWhoseTargetDiesIsSkippedAndTheSequencePlaysOn) {
    MainLoop loop{ClockKind::Virtual};
    loop.Service<World>();
    TweenRunner& runner = loop.Service<TweenRunner>();
    GameObject* owner = GameObject::Create("Owner");
    GameObject* passenger = GameObject::Create("Passenger");
    int calls = 0;
    Tween visiting = TransformTweens::Scale(passenger->Transform(), {2, 2}, 1);
    Sequence s = runner.NewSequence(owner->Transform())
                     .Append(TransformTweens::LocalMoveY(owner->Transform(), 50, 0.5))
                     .Join(visiting)
                     .AppendCallback([&] { ++calls; })
                     .Append(TransformTweens::LocalMoveY(owner->Transform(), 100, 0.5));
    bool completed = false;
    s.OnComplete([&] { completed = true; });
    loop.RunFrames(10);
    Destroy(*passenger);
    loop.RunFrames(90);

    EXPECT_EQ(visiting.State(), TweenState::Killed);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(owner->Transform().LocalPosition().y, 100);
}

} // namespace
} // namespace Engine
