/*
 * Covers a single tween from its first step to its end: timing, easing, value types, delays,
 * loops, time scale, pausing, killing and restarting. The virtual loop advances 1/60 s a frame at
 * time scale 1, so durations turn into exact frame counts, and many tests stop one frame short of
 * an end to pin down the frame on which it comes. Property supplies the driven value and counts
 * the writes to it. Linear easing is set where a midpoint is checked, because the default ease
 * would bend it.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
namespace {

using TestSupport::LoggedWarnings;
using TestSupport::Property;

class TweenTest : public TestSupport::TweenTestBase {};

TEST_F(TweenTest, QuarterSecondTweenEndsOnItsFifteenthFrameWithTheDefaultEase) {
    Property<float> p{10};
    int completions = 0;
    Tween t = runner.ToUnbound(p.Getter(), p.Setter(), 20.0f, 0.25).OnComplete([&] { ++completions; });

    loop.RunFrames(7);
    // Default ease is out-quad: at 7/15 of the way, 1 - (8/15)^2.
    EXPECT_NEAR(p.value, 10 + 10 * (1 - (8.0 / 15) * (8.0 / 15)), 1e-4);
    // 14 of the 15 frames have run, so the end must not be reached yet.
    loop.RunFrames(7);
    EXPECT_LT(p.value, 20.0f);
    EXPECT_EQ(completions, 0);
    loop.RunFrame();
    EXPECT_EQ(p.value, 20.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.lastWriteFrame, 15);
    // Auto-kill: the handle is inert but still says it completed.
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    loop.RunFrames(3);
    EXPECT_EQ(completions, 1);
    // One write for each frame of the tween and none after its end.
    EXPECT_EQ(p.writes, 15);
}

TEST_F(TweenTest, TweenMadeDuringAFrameTakesItsFirstStepInTheNext) {
    Property<float> p;
    Tween t;
    loop.AddPhaseHandler(FramePhase::Update, [&] {
        // Made inside frame 3, so steps begin in frame 4. After 17 frames it has had 14 of its 15
        // steps, and the last comes in frame 18.
        if (Time::frameCount() == 3)
            t = TweenRunner::Current().ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.25);
    });
    loop.RunFrames(17);
    EXPECT_LT(p.value, 1.0f);
    loop.RunFrame();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(p.lastWriteFrame, 18); // 3 + 15
    EXPECT_EQ(p.writes, 15);
}

TEST_F(TweenTest, EachValueTypeIsInterpolated) {
    Property<Vector2> v2{{0, 10}};
    Property<Vector3> v3{{1, 2, 3}};
    Property<Color> color{Color::White()};
    Property<double> volume{1.0};
    runner.ToUnbound(v2.Getter(), v2.Setter(), Vector2(100, -10), 1).SetEase(Ease::Linear);
    runner.ToUnbound(v3.Getter(), v3.Setter(), Vector3(3, 2, 1), 1).SetEase(Ease::Linear);
    runner.ToUnbound(color.Getter(), color.Setter(), Color(1, 1, 1, 0), 1).SetEase(Ease::Linear);
    runner.ToUnbound(volume.Getter(), volume.Setter(), 0.0, 1).SetEase(Ease::Linear);

    // Half of each 1 s tween. The second component of v2 passes through 0 on its way from 10 to
    // -10, and the colour changes in alpha alone, so red has to stay exactly 1.
    loop.RunFrames(30);
    EXPECT_NEAR(v2.value.x, 50, 1e-4);
    EXPECT_NEAR(v2.value.y, 0, 1e-4);
    EXPECT_NEAR(v3.value.x, 2, 1e-4);
    EXPECT_NEAR(v3.value.z, 2, 1e-4);
    EXPECT_NEAR(color.value.a, 0.5, 1e-4);
    EXPECT_EQ(color.value.r, 1.0f);
    // The tighter tolerance holds only if a double is interpolated as a double and not through
    // float.
    EXPECT_NEAR(volume.value, 0.5, 1e-9);
    loop.RunFrames(30);
    EXPECT_EQ(v2.value, Vector2(100, -10));
    EXPECT_EQ(v3.value, Vector3(3, 2, 1));
    EXPECT_EQ(color.value, Color(1, 1, 1, 0));
    EXPECT_EQ(volume.value, 0.0);
}

TEST_F(TweenTest, StartIsTakenWhenTheDelayEnds) {
    Property<float> moved{0};
    Property<float> fading{0.7f};
    runner.ToUnbound(moved.Getter(), moved.Setter(), 10.0f, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    runner.FromToUnbound(fading.Setter(), 0.0f, 1.0f, 0.5).SetDelay(0.5).SetEase(Ease::Linear);

    loop.RunFrames(10);
    moved.value = 4; // something else moved it while the delay ran
    // 29 frames in total, one short of the 0.5 s delay. Neither tween may have written yet, not
    // even the fixed start value 0 of the FromTo tween.
    loop.RunFrames(19);
    EXPECT_EQ(moved.writes, 0);
    EXPECT_EQ(fading.value, 0.7f) << "nothing is touched during the delay";
    loop.RunFrames(16);
    // 15 frames past the delay is half of the 0.5 s tween. Starting from the 4 found when the
    // delay ended gives 4 + 6 * 0.5 = 7; a start read at creation would give 5.
    EXPECT_NEAR(moved.value, 7, 1e-4);
    EXPECT_NEAR(fading.value, 0.5, 1e-4);
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndCarryTheLeftoverTime) {
    Property<float> p{0};
    int completions = 0;
    Tween t =
        runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.5).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
            ++completions;
        });

    loop.RunFrames(30);
    EXPECT_EQ(p.value, 1.0f) << "a loop ending on a frame shows its end for that frame";
    loop.RunFrames(15);
    EXPECT_NEAR(p.value, 0.5, 1e-4);
    // 30 + 15 + 44 = 89 frames, one short of three loops of 30. Completion belongs to the whole
    // tween, so the ends of the earlier loops must not have fired it.
    loop.RunFrames(44);
    EXPECT_EQ(completions, 0);
    loop.RunFrame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(t.IsActive());

    // A frame longer than a loop plays the rest of one loop and carries on into the next.
    Property<float> q{0};
    runner.ToUnbound(q.Getter(), q.Setter(), 1.0f, 0.5).SetEase(Ease::Linear).SetLoops(5);
    loop.Clock().SetTimeScale(42); // 0.7 s a frame
    loop.RunFrame();
    // 0.7 s is one full loop of 0.5 s and 0.2 s of the next, so the value is 0.4 and no time is
    // lost at the boundary.
    EXPECT_NEAR(q.value, 0.7 / 0.5 - 1, 1e-4);
}

TEST_F(TweenTest, EndlessLoopKeepsCycling) {
    Property<float> p{0};
    int completions = 0;
    int updates = 0;
    Tween t = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.5)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; });

    loop.RunFor(10'000); // 20 loops
    // 600 frames end exactly on the end of the twentieth loop, so the value is 1 and not yet the
    // next loop's 0.
    EXPECT_EQ(p.value, 1.0f);
    loop.RunFrames(15);
    EXPECT_NEAR(p.value, 0.5, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completions, 0);
    // 600 + 15 frames with one update each; the end of a loop adds no extra one.
    EXPECT_EQ(updates, 615);

    // Completing an endless tween ends the current loop and puts its end in place.
    t.Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EndlessLoopOfZeroLengthRunsOnceAFrame) {
    LoggedWarnings warnings;
    Property<float> p;
    int updates = 0;
    // A loop without length uses up no time, so carrying the leftover into the next loop would
    // never finish. Each tween is held to one loop a frame: two tweens over four frames make 8
    // updates.
    runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0).SetLoops(-1).OnUpdate([&] { ++updates; });
    Sequence empty = runner.NewUnboundSequence().SetLoops(-1).AppendCallback([&] { ++updates; });

    loop.RunFrames(4);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(empty.IsPlaying());
    // The warning comes once for a tween and is not repeated on each frame.
    EXPECT_EQ(warnings.messages.size(), 2u) << "one warning for each such tween";
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRun) {
    struct Row {
        TimeKind kind;
        float expectedAfterOneSecond;
    };
    const Row rows[] = {{TimeKind::Scaled, 0.5f}, {TimeKind::Unscaled, 1.0f}};
    for (const Row& row : rows) {
        // Each row gets its own loop, so the time scale set for one cannot affect the next.
        MainLoop local(ClockKind::Virtual);
        TweenRunner& localRunner = local.Service<TweenRunner>();
        Property<float> p{0};
        localRunner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 1).SetEase(Ease::Linear).SetTimeKind(row.kind);
        // Half a second at normal speed, half a second at scale 0, half a second at normal speed
        // again. The scaled tween waits at 0.5 through the middle part and finishes in the last,
        // while the unscaled one is done after the second.
        local.RunFrames(30);
        local.Clock().SetTimeScale(0);
        local.RunFrames(30);
        EXPECT_NEAR(p.value, row.expectedAfterOneSecond, 1e-4) << static_cast<int>(row.kind);
        local.Clock().SetTimeScale(1);
        local.RunFrames(30);
        EXPECT_EQ(p.value, 1.0f);
    }
}

TEST_F(TweenTest, KillCompletingPutsTheEndInPlaceAndKillAloneLeavesTheValue) {
    Property<Vector2> completed{{0, 0}};
    Property<Vector2> stopped{{0, 0}};
    Tween a = runner.ToUnbound(completed.Getter(), completed.Setter(), Vector2(8, 8), 1)
                  .SetEase(Ease::Linear)
                  .OnComplete(Record("a complete"));
    Tween b = runner.ToUnbound(stopped.Getter(), stopped.Setter(), Vector2(8, 8), 1)
                  .SetEase(Ease::Linear)
                  .OnComplete(Record("b complete"));
    loop.RunFrames(15);

    a.Kill(true);
    b.Kill();
    EXPECT_EQ(completed.value, Vector2(8, 8));
    // 15 frames are a quarter of the 1 s tween, so the value stays at 8 * 0.25 = 2.
    EXPECT_NEAR(stopped.value.x, 2, 1e-4);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsComplete());
    EXPECT_FALSE(b.IsComplete());
    loop.RunFrames(60);
    EXPECT_NEAR(stopped.value.x, 2, 1e-4);
    // Kill(true) runs the completion callback at once, between frames, so the entry carries frame
    // 15. The plain kill leaves none.
    EXPECT_EQ(events, (std::vector<std::string>{"a complete@15"}));

    // A tween killed, completing, before its first step still reads its start.
    Property<float> fresh{3};
    // Completing skips the 2 s delay as well and writes the end value immediately.
    runner.ToUnbound(fresh.Getter(), fresh.Setter(), 5.0f, 1).SetDelay(2).Kill(true);
    EXPECT_EQ(fresh.value, 5.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesWhereItStood) {
    Property<float> p{0};
    Tween t = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 1).SetEase(Ease::Linear);
    loop.RunFrames(15);
    t.Pause();
    loop.RunFrames(30);
    EXPECT_NEAR(p.value, 0.25, 1e-4);
    EXPECT_EQ(t.State(), TweenState::Paused);
    t.Play();
    // The pause used up none of the tween's time, so 45 frames remain after the first 15, and this
    // runs all but one of them.
    loop.RunFrames(44);
    EXPECT_LT(p.value, 1.0f);
    loop.RunFrame();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KeptAliveTweenStaysCompletedUntilRestartedOrKilled) {
    Property<float> p{0};
    int completions = 0;
    Tween t = runner.FromToUnbound(p.Setter(), 0.0f, 1.0f, 0.5).SetAutoKill(false).OnComplete([&] {
        ++completions;
    });
    loop.RunFrames(40);
    EXPECT_EQ(t.State(), TweenState::Completed);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(p.value, 1.0f);

    t.Restart();
    // Restart writes the start value itself, without waiting for the next frame.
    EXPECT_EQ(p.value, 0.0f);
    loop.RunFrames(30);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    t.Restart(); // inert now
    loop.RunFrames(30);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Property<float> label{1};
    Property<float> other{1};
    runner.ToUnbound(label.Getter(), label.Setter(), 2.0f, 1).SetTarget(&label);
    // Still inside its 5 s delay when the target is killed, but counted all the same, which makes
    // the result 2.
    runner.ToUnbound(label.Getter(), label.Setter(), 2.0f, 1).SetTarget(&label).SetDelay(5);
    Tween kept = runner.ToUnbound(other.Getter(), other.Setter(), 2.0f, 1).SetTarget(&other);
    loop.RunFrames(10);

    EXPECT_EQ(runner.Kill(&label), 2);
    float stoppedAt = label.value;
    loop.RunFrames(60);
    EXPECT_EQ(label.value, stoppedAt);
    EXPECT_EQ(other.value, 2.0f);
    // Killed tweens are no longer found under their target.
    EXPECT_EQ(runner.Kill(&label), 0);
}

TEST_F(TweenTest, EmptyHandleIsInert) {
    Tween none;
    Sequence noSequence;
    // Each setter on an empty handle returns something the next can be chained to, and the
    // callback given here is never called.
    none.SetDelay(1).SetLoops(3).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    none.Kill(true);
    none.Complete();
    noSequence.AppendInterval(1).AppendCallback([] { FAIL(); });
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.State(), TweenState::Killed);
    // There is nothing to wait for, so awaiting an empty handle finishes at once and does not
    // hang.
    EXPECT_TRUE(none.WaitForCompletion().IsCompleted());
    // An empty handle is tolerated, but a missing getter is refused when the tween is made, before
    // any step could call it.
    EXPECT_THROW(runner.ToUnbound<float>(
                     nullptr, [](float) {}, 1.0f, 1),
                 std::invalid_argument);
}

} // namespace
} // namespace Engine
