/*
 * Checks when a tween stops and what happens to its callbacks, captures and waiters at that
 * moment. Tweens end here by completing, by a kill from outside or from a callback, by the end of
 * a linked Lifetime, by a throwing setter or with the loop itself. FrameAfter turns the end of a
 * wait into a frame number, and the write counts in Property show whether a value was touched
 * afterwards. Frames are 1/60 s, so a 0.5 s tween completes on frame 30.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"

#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

using TestSupport::LoggedWarnings;
using TestSupport::Property;

class TweenLifetimeTest : public TestSupport::TweenTestBase {};

// Takes the tween by value, so the coroutine keeps its own handle while suspended. The result is
// the frame in which the wait ended, whether by completion or by a kill.
Task<std::int64_t> FrameAfter(Tween tween) {
    co_await tween.WaitForCompletion();
    co_return Time::frameCount();
}

TEST_F(TweenLifetimeTest, AwaitingFinishesOnCompletionAndOnKill) {
    Property<float> p;
    Tween completing = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.5);
    Tween killed = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 5);
    Tween keptAlive = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.25).SetAutoKill(false);
    auto onCompletion = FrameAfter(completing);
    auto onKill = FrameAfter(killed);
    auto onKeptAlive = FrameAfter(keptAlive);

    // Kills from inside frame 10, so that the waiting task is resumed within a running frame and
    // reports 10.
    loop.AddPhaseHandler(FramePhase::Update, [&] {
        if (Time::frameCount() == 10)
            killed.Kill();
    });
    // Stops one frame before the 0.5 s tween completes. The 0.25 s one has been complete since
    // frame 15 but stays alive because auto-kill is off.
    loop.RunFrames(29);
    EXPECT_FALSE(onCompletion.IsCompleted());
    ASSERT_TRUE(onKill.IsCompleted());
    EXPECT_EQ(onKill.GetResult(), 10);
    ASSERT_TRUE(onKeptAlive.IsCompleted()) << "completion, not death, ends the wait";
    EXPECT_EQ(onKeptAlive.GetResult(), 15);
    loop.RunFrame();
    ASSERT_TRUE(onCompletion.IsCompleted());
    EXPECT_EQ(onCompletion.GetResult(), 30);

    // Already over: no wait at all.
    EXPECT_TRUE(completing.WaitForCompletion().IsCompleted());
    // Completed but never killed, so this shows that a finished wait does not depend on the tween
    // being dead.
    EXPECT_TRUE(keptAlive.WaitForCompletion().IsCompleted());
}

TEST_F(TweenLifetimeTest, LinkKillsTheTweenWhenItsTargetDies) {
    auto target = std::make_unique<Lifetime>();
    Property<float> p{0};
    int completions = 0;
    Tween t = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 1).SetLink(target->Watch()).OnComplete([&] {
        ++completions;
    });
    auto waiting = FrameAfter(t);

    loop.RunFrames(10);
    int writesBefore = p.writes;
    target.reset();
    // The link is noticed when the runner next steps, so the tween dies in frame 11 without a
    // write and its waiter gets 11.
    loop.RunFrame();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(p.writes, writesBefore) << "a dead target is never written again";
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.GetResult(), 11);
    loop.RunFrames(60);
    EXPECT_EQ(completions, 0);

    // Completing or restarting after the target died, before the runner noticed, writes nothing.
    auto owner = std::make_unique<Lifetime>();
    Property<float> q{0};
    Tween completing = runner.ToUnbound(q.Getter(), q.Setter(), 1.0f, 1).SetLink(owner->Watch());
    Tween restarting = runner.FromToUnbound(q.Setter(), 0.5f, 1.0f, 1).SetLink(owner->Watch());
    loop.RunFrames(2);
    int writes = q.writes;
    owner.reset();
    // No frame runs between the owner's end and these calls. Kill(true) would normally write the
    // end value 1 and Restart the start value 0.5, so both have to check the link themselves
    // before writing.
    completing.Kill(true);
    restarting.Restart();
    EXPECT_EQ(q.writes, writes);
    EXPECT_FALSE(completing.IsActive());
    EXPECT_FALSE(restarting.IsActive());
}

TEST_F(TweenLifetimeTest, ChildWithADeadTargetStopsAndTheSequencePlaysOn) {
    Lifetime first;
    Lifetime second;
    Property<float> a{0};
    Property<float> b{0};
    Sequence s = runner.NewUnboundSequence()
                     .Append(runner.ToUnbound(a.Getter(), a.Setter(), 1.0f, 0.5).SetLink(first.Watch()))
                     .Join(runner.ToUnbound(b.Getter(), b.Setter(), 1.0f, 0.5).SetLink(second.Watch()))
                     .OnComplete(Record("done"));
    loop.RunFrames(10);
    // Ends the lifetime while the Lifetime object still exists. Only the tween linked to it stops;
    // its joined sibling reaches 1 and the sequence completes on frame 30 as planned.
    first.End();
    int writesBefore = a.writes;
    loop.RunFrames(20);
    EXPECT_EQ(a.writes, writesBefore);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@30"}));

    // The sequence's own link takes it all down.
    Lifetime owner;
    Property<float> c{0};
    Sequence linked = runner.NewUnboundSequence()
                          .Append(runner.ToUnbound(c.Getter(), c.Setter(), 1.0f, 1))
                          .SetLink(owner.Watch());
    loop.RunFrames(5);
    owner.End();
    loop.RunFrame();
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenLifetimeTest, CallbackKillingAnotherTweenMidStepStopsItAtOnce) {
    Property<float> killer{0};
    Property<float> victim{0};
    // Declared empty first so that the killer's callback can refer to it; the real tween is
    // assigned below, before any frame runs.
    Tween victimTween;
    // Tweens are stepped in the order they were made, so this one has to be made before its victim
    // for the kill to land ahead of the victim's step in frame 5.
    runner.ToUnbound(killer.Getter(), killer.Setter(), 1.0f, 1).OnUpdate([&] {
        if (Time::frameCount() == 5)
            victimTween.Kill();
    });
    victimTween =
        runner.ToUnbound(victim.Getter(), victim.Setter(), 1.0f, 1).OnComplete(Record("victim complete"));
    auto waiting = FrameAfter(victimTween);

    loop.RunFrames(5);
    // Stepped after the killer, in order made: frame 5 never reached it.
    EXPECT_EQ(victim.lastWriteFrame, 4);
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.GetResult(), 5);
    loop.RunFrames(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenLifetimeTest, RequestsFromATweensOwnCallbacks) {
    // Kill itself from its update: nothing more of it runs.
    Property<float> selfKilled;
    Tween a;
    // The callback captures the variable a by reference and not the handle's value, which works
    // because a is assigned before the first frame.
    a = runner.ToUnbound(selfKilled.Getter(), selfKilled.Setter(), 1.0f, 1)
            .OnUpdate([&] {
                if (Time::frameCount() == 3)
                    a.Kill();
            })
            .OnComplete(Record("a complete"));

    // Complete itself from its update: at the end of the step, with its end value.
    Property<float> selfCompleted;
    Tween b;
    b = runner.ToUnbound(selfCompleted.Getter(), selfCompleted.Setter(), 1.0f, 1)
            .OnUpdate([&] {
                if (Time::frameCount() == 3)
                    b.Kill(true);
            })
            .OnComplete(Record("b complete"));

    // A sequence's callback completes the sequence: the rest of its timeline plays at once.
    Property<float> late;
    Sequence c = runner.NewUnboundSequence();
    // Fires at time 0 in frame 1. Completing there plays the remaining 2 s at once, so the late
    // child reaches its end and both completions are recorded in frame 1, child first.
    c.AppendCallback([&] { c.Complete(); })
        .AppendInterval(1)
        .Append(
            runner.ToUnbound(late.Getter(), late.Setter(), 1.0f, 1).OnComplete(Record("late child complete")))
        .OnComplete(Record("c complete"));

    // Restart from its completion: plays again (made in a callback, a tween waits a frame).
    Property<float> again;
    Tween d;
    int restarts = 0;
    // 0.1 s is 6 frames, so d completes on frame 6, restarts and completes again on frame 12.
    // Auto-kill is off to keep it alive for the restart.
    d = runner.ToUnbound(again.Getter(), again.Setter(), 1.0f, 0.1).SetAutoKill(false).OnComplete([&] {
        events.push_back("d complete@" + std::to_string(Time::frameCount()));
        // Counts completions, so it ends at 2 although Restart is called once; the test for 0
        // keeps d from restarting forever.
        if (restarts++ == 0) {
            d.Restart();
            // Even with zero length this tween is not stepped in the frame that made it, so it
            // completes on frame 7.
            runner.ToUnbound(again.Getter(), again.Setter(), 5.0f, 0)
                .OnComplete(Record("made in a callback"));
        }
    });

    loop.RunFrames(20);
    EXPECT_EQ(selfKilled.lastWriteFrame, 3);
    EXPECT_EQ(selfCompleted.value, 1.0f);
    EXPECT_EQ(late.value, 1.0f);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"late child complete@1", "c complete@1", "b complete@3",
                                                "d complete@6", "made in a callback@7", "d complete@12"}));
}

TEST_F(TweenLifetimeTest, DeadTweensFreeWhatTheirCallbacksCapture) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    Property<float> p;
    Tween t = runner.ToUnbound(p.Getter(), p.Setter(), 1.0f, 0.1);
    // A callback that holds its own tween's handle would otherwise keep it forever.
    t.OnComplete([captured, t] { ++*captured; });
    // The callback now holds the only strong reference, so the weak pointer expires when the
    // callback is freed.
    captured.reset();

    loop.RunFrames(7);
    EXPECT_FALSE(t.IsActive());
    // The handle t is still in scope here, so the captures go when the tween dies and not when its
    // last handle does.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenLifetimeTest, FailingSetterCostsOnlyItsOwnTween) {
    LoggedWarnings logged;
    Property<float> healthy;
    int calls = 0;
    // Throws on its third call, in frame 3. The count staying at 3 shows the tween is never
    // stepped again, while the healthy tween made after it still ends on frame 30 and one message
    // carries the exception's text.
    Tween broken = runner.FromToUnbound<float>(
        [&](float) {
            if (++calls == 3)
                throw std::runtime_error("setter broke");
        },
        0.0f, 1.0f, 1);
    runner.ToUnbound(healthy.Getter(), healthy.Setter(), 1.0f, 0.5);

    loop.RunFrames(30);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(healthy.value, 1.0f);
    ASSERT_EQ(logged.messages.size(), 1u);
    EXPECT_NE(logged.messages[0].find("setter broke"), std::string::npos);
}

TEST_F(TweenLifetimeTest, DestroyingTheLoopDropsTweensWithoutCallingThem) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    Tween t;
    {
        MainLoop local(ClockKind::Virtual);
        // Declared after the loop and therefore destroyed before it. When the loop goes down, the
        // tween's getter and setter already refer to a dead Property, so dropping the tween must
        // not call them.
        Property<float> p;
        t = local.Service<TweenRunner>().ToUnbound(p.Getter(), p.Setter(), 1.0f, 10).OnComplete([captured] {
            ++*captured;
        });
        captured.reset();
        local.RunFrames(3);
    }
    EXPECT_TRUE(watch.expired());
    t.Kill(true); // its loop is gone: inert
}

} // namespace
} // namespace Engine
