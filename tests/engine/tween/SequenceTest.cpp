/*
 * Builds sequences of tweens, callbacks and intervals, steps a virtual loop frame by frame, and
 * checks where values stand and in which order callbacks fire. A frame is 1/60 s at time scale 1,
 * so a time on a sequence's timeline becomes a frame number by multiplying by 60. Values live in
 * Property objects that the tweens read and write through getters and setters, and Record notes
 * the frame of each callback in the shared events list. Later tests cover looping, nesting,
 * refused calls and who controls a tween once it belongs to a sequence.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <stdexcept>

namespace Engine {
namespace {

using TestSupport::LoggedWarnings;
using TestSupport::Property;

class SequenceTest : public TestSupport::TweenTestBase {};

TEST_F(SequenceTest, InsertAtZeroRunsAlongsideTheAppendedTween) {
    Property<Vector3> position{{0, 0, 0}};
    Property<Vector2> scale{{1, 1}};
    Sequence s = runner.NewUnboundSequence();
    s.Append(runner.ToUnbound(position.Getter(), position.Setter(), Vector3(60, 120, 0), 0.6)
                 .SetEase(Ease::Linear));
    s.Insert(0, runner.ToUnbound(scale.Getter(), scale.Setter(), Vector2(0.75f, 0.75f), 0.6)
                    .SetEase(Ease::Linear)
                    .OnComplete(Record("scale complete")));
    s.OnComplete(Record("sequence complete"));
    // The inserted tween overlaps the appended one, so the length is the later of the two ends,
    // not their sum of 1.2 s.
    EXPECT_NEAR(s.Duration(), 0.6, 1e-12);

    // 18 frames are 0.3 s, half of 0.6 s: position is at (30, 60) and scale at 1 - 0.25 * 0.5 =
    // 0.875.
    loop.RunFrames(18);
    EXPECT_NEAR(position.value.x, 30, 1e-3);
    EXPECT_NEAR(position.value.y, 60, 1e-3);
    EXPECT_NEAR(scale.value.x, 0.875, 1e-5);
    loop.RunFrames(17);
    EXPECT_TRUE(events.empty());
    loop.RunFrame();
    EXPECT_EQ(position.value, Vector3(60, 120, 0));
    EXPECT_EQ(scale.value, Vector2(0.75f, 0.75f));
    // Both end at 0.6 s, frame 36, and the child's callback comes before that of the sequence
    // holding it.
    EXPECT_EQ(events, (std::vector<std::string>{"scale complete@36", "sequence complete@36"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertedTweenStartsFromWhereTheEarlierOneLeftTheValue) {
    // A fly-over: move down to just short of the target while growing, finish the move,
    // and from 0.5 s shrink to the target's size from whatever size the growth left.
    Property<Vector3> position{{0, 0, 0}};
    Property<Vector3> scale{{1, 1, 1}};
    auto linear = [](Tween t) { return t.SetEase(Ease::Linear); };
    Sequence s =
        runner.NewUnboundSequence()
            .Append(
                linear(runner.ToUnbound(position.Getter(), position.Setter(), Vector3(10, 9.9f, 0), 0.67)))
            .Insert(0, linear(runner.ToUnbound(scale.Getter(), scale.Setter(), Vector3(2.5f, 2.5f, 0), 0.5)))
            .Append(linear(runner.ToUnbound(position.Getter(), position.Setter(), Vector3(10, 10, 0), 0.08)))
            .Insert(0.5,
                    linear(runner.ToUnbound(scale.Getter(), scale.Setter(), Vector3(0.4f, 0.5f, 0), 0.24)))
            .OnComplete(Record("done"));
    // The two moves add up to 0.67 + 0.08 = 0.75 s. The second scale tween ends at 0.5 + 0.24 =
    // 0.74 s, so it does not lengthen the sequence.
    EXPECT_NEAR(s.Duration(), 0.75, 1e-12);

    loop.RunFrames(36); // 0.6 s
    EXPECT_NEAR(position.value.x, 10 * 0.6 / 0.67, 1e-4);
    // The shrink must start from 2.5, the size reached at 0.5 s, and not from the 1 that was there
    // when the tween was made. 0.1 s into its 0.24 s that gives 2.5 - 2.1 * 0.4167 = 1.625.
    EXPECT_NEAR(scale.value.x, 2.5 + (0.4 - 2.5) * (0.1 / 0.24), 1e-4);
    loop.RunFrames(5); // 0.6833 s: the first move is over, the second under way
    EXPECT_EQ(position.value.x, 10.0f);
    // 41 frames are 0.6833 s, which is 0.0133 s or one sixth into the second move, so y is about
    // 9.9 + 0.1 / 6 = 9.917.
    EXPECT_NEAR(position.value.y, 9.9 + 0.1 * ((41.0 / 60 - 0.67) / 0.08), 1e-4);
    loop.RunFrames(4);
    EXPECT_EQ(position.value, Vector3(10, 10, 0));
    EXPECT_EQ(scale.value, Vector3(0.4f, 0.5f, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"done@45"}));
}

TEST_F(SequenceTest, JoinCallbacksAndIntervalsKeepTheirPlaces) {
    Property<float> a, b, c;
    runner.NewUnboundSequence()
        .AppendCallback(Record("start"))
        .Append(runner.ToUnbound(a.Getter(), a.Setter(), 1.0f, 0.5).OnComplete(Record("a")))
        .Join(runner.ToUnbound(b.Getter(), b.Setter(), 1.0f, 0.25).OnComplete(Record("b")))
        .AppendInterval(0.5)
        .AppendCallback(Record("after interval"))
        .Append(runner.ToUnbound(c.Getter(), c.Setter(), 1.0f, 0.25).SetDelay(0.25).OnComplete(Record("c")))
        .InsertCallback(0.75, Record("at 0.75"))
        .OnComplete(Record("done"));

    loop.RunFor(2000);
    // A callback at time 0 fires in the first step, hence start@1 and not frame 0.
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "b@15", "a@30", "at 0.75@45", "after interval@60",
                                                "c@90", "done@90"}));
}

TEST_F(SequenceTest, OneLongStepPlaysEveryChildInOrderFromTheLastOnesEnd) {
    // A block falls, bounces up 10 and settles: each stretch starts where the previous ended.
    Property<Vector2> block{{0, 500}};
    std::vector<float> heights;
    auto setY = [&](float y) {
        block.value.y = y;
        heights.push_back(y);
    };
    auto getY = [&] { return block.value.y; };
    // Records the height as well, so that the Vector2 tween and the two float tweens leave their
    // writes in one list.
    auto setPosition = [&](Vector2 v) {
        block.value = v;
        heights.push_back(v.y);
    };
    runner.NewUnboundSequence()
        .Append(runner.ToUnbound(block.Getter(), setPosition, Vector2(0, 100), 0.15).SetEase(Ease::OutQuart))
        .Append(runner.ToUnbound(getY, setY, 110.0f, 0.15))
        .Append(runner.ToUnbound(getY, setY, 100.0f, 0.15));

    // One frame now lasts 100 / 60 = 1.67 s, longer than the whole 0.45 s sequence. Each child is
    // therefore stepped once, straight to its end, and writes one height.
    loop.Clock().SetTimeScale(100);
    loop.RunFrame();
    EXPECT_EQ(heights, (std::vector<float>{100, 110, 100}));
}

TEST_F(SequenceTest, EndlessPulseKeepsCyclingAndKillCompletingRestoresItsEnd) {
    Property<Vector2> scale{{1, 1}};
    auto to = [&](float s, double seconds) {
        return runner.ToUnbound(scale.Getter(), scale.Setter(), Vector2(s, s), seconds).SetEase(Ease::Linear);
    };
    Sequence pulse = runner.NewUnboundSequence()
                         .Append(to(1.05f, 0.3))
                         .Append(to(0.95f, 0.6))
                         .Append(to(1.0f, 0.3))
                         .SetLoops(-1);

    // RunFor counts milliseconds. A loop is 0.3 + 0.6 + 0.3 = 1.2 s, so 12.3 s lies 0.3 s into the
    // eleventh loop, where the first stretch ends at 1.05.
    loop.RunFor(12'000 + 300); // ten loops and a quarter
    EXPECT_NEAR(scale.value.x, 1.05, 1e-4);
    loop.RunFor(300);
    // Halfway through the 0.6 s stretch from 1.05 down to 0.95.
    EXPECT_NEAR(scale.value.x, 1.0, 1e-4);
    loop.RunFor(300);
    EXPECT_NEAR(scale.value.x, 0.95, 1e-4);
    EXPECT_TRUE(pulse.IsPlaying());

    // An endless sequence has no last loop, so completing it jumps to the end of the current one,
    // where the scale is 1.
    pulse.Kill(true);
    EXPECT_EQ(scale.value, Vector2(1, 1));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceTest, NextLoopRewindsWhatTheLaterChildrenMoved) {
    Property<Vector2> p{{0, 0}};
    auto setX = [&](float x) { p.value.x = x; };
    auto setY = [&](float y) { p.value.y = y; };
    runner.NewUnboundSequence()
        .Append(runner.FromToUnbound(setX, 0.0f, 100.0f, 1).SetEase(Ease::Linear))
        .Append(runner.FromToUnbound(setY, 0.0f, 100.0f, 1).SetEase(Ease::Linear))
        .SetLoops(2);

    // A loop is 2 s, so 2.5 s is 0.5 s into the second one. x is halfway again, and y has to be
    // back at 0 although its own tween has not begun in this loop and the first loop left it at
    // 100.
    loop.RunFor(2500);
    EXPECT_NEAR(p.value.x, 50, 1e-3);
    EXPECT_EQ(p.value.y, 0.0f) << "the second loop starts from the first one's start";
}

TEST_F(SequenceTest, SequenceInsideASequenceLoopsOnItsOwnTimeline) {
    Property<float> p{0};
    Sequence inner = runner.NewUnboundSequence()
                         .Append(runner.FromToUnbound(p.Setter(), 0.0f, 1.0f, 0.25).SetEase(Ease::Linear))
                         .AppendCallback(Record("inner loop end"))
                         .SetLoops(2);
    Sequence outer =
        runner.NewUnboundSequence().AppendInterval(0.25).Append(inner).OnComplete(Record("outer done"));
    // The inner sequence counts with both its loops: 0.25 + 2 * 0.25 = 0.75 s.
    EXPECT_NEAR(outer.Duration(), 0.75, 1e-12);

    loop.RunFrames(36); // 0.6 s: 0.1 s into the inner sequence's second loop
    // 0.6 - 0.25 - 0.25 = 0.1 s into a 0.25 s loop, so the value is 0.4.
    EXPECT_NEAR(p.value, 0.4, 1e-4);
    loop.RunFrames(9);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner loop end@30", "inner loop end@45", "outer done@45"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefused) {
    Property<float> p;
    auto make = [&] { return runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 1); };
    Tween started = make();
    Sequence startedSequence = runner.NewUnboundSequence().Append(make());
    // One step starts both the tween and the sequence, which is what the first and last rows need.
    loop.RunFrame();

    struct Row {
        const char* what;
        std::function<void()> attempt;
    };
    const std::vector<Row> rows = {
        {"a started tween", [&] { runner.NewUnboundSequence().Append(started); }},
        {"a tween twice",
         [&] {
             Tween t = make();
             runner.NewUnboundSequence().Append(t);
             // The first sequence already owns the tween, so this second Append is the refused
             // one.
             runner.NewUnboundSequence().Append(t);
         }},
        {"an endless tween", [&] { runner.NewUnboundSequence().Append(make().SetLoops(-1)); }},
        {"a sequence into itself",
         [&] {
             Sequence s = runner.NewUnboundSequence();
             s.Append(s);
         }},
        {"a sequence into its own child",
         [&] {
             Sequence outer = runner.NewUnboundSequence();
             Sequence inner = runner.NewUnboundSequence();
             outer.Append(inner);
             // Accepting this would make each sequence contain the other, and neither would have a
             // finite length.
             inner.Append(outer);
         }},
        {"a dead tween",
         [&] {
             Tween t = make();
             t.Kill();
             runner.NewUnboundSequence().Append(t);
         }},
        {"a change to a started sequence", [&] { startedSequence.AppendInterval(1); }},
    };
    for (const Row& row : rows)
        EXPECT_THROW(row.attempt(), std::logic_error) << row.what;
}

TEST_F(SequenceTest, TweenInsideASequenceIsDrivenOnlyByIt) {
    LoggedWarnings warnings;
    Property<float> p{0};
    Tween child = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.5).SetEase(Ease::Linear);
    Sequence s = runner.NewUnboundSequence().Append(child);

    child.Kill();
    child.Pause();
    child.SetLoops(4);
    // Kill, Pause and SetLoops on a child each log one warning and change nothing: the child still
    // finishes on frame 30 after a single 0.5 s loop.
    EXPECT_EQ(warnings.messages.size(), 3u);
    loop.RunFrames(30);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(child.IsComplete());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive()) << "it dies with its sequence";
}

TEST_F(SequenceTest, AddingToADeadSequenceKillsWhatIsAdded) {
    Property<float> p{0};
    Sequence s = runner.NewUnboundSequence();
    s.Kill();
    Tween orphan = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.5);
    // Appending to a dead sequence does not throw. The added tween is killed with it, since
    // otherwise the runner would go on to play it alone; 40 frames would be enough for its 0.5 s.
    s.Append(orphan);
    loop.RunFrames(40);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(p.writes, 0);
}

} // namespace
} // namespace Engine
