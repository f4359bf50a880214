#pragma once

#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

// The timeline every tween shares, behind the Tween and Sequence handles: a delay, then
// `loops` runs of one loop (each restarting from the start), then completion. Subclasses say
// what playing a stretch of the loop does: a value tween sets its value, a sequence runs its
// children and callbacks. Owned by the TweenRunner, or by the sequence it was added to.
// Main thread only.
class TweenCore {
public:
    static constexpr int Endless = -1;
    // Times this close to a boundary count as on it: sixty steps of 1/60 s reach 1 s exactly.
    static constexpr double Epsilon = 1e-9;

    explicit TweenCore(double duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenState State() const { return m_State; }
    bool IsAlive() const { return m_State != TweenState::Killed; }
    // Whether it reached its end (even if it was killed afterwards).
    bool ReachedEnd() const { return m_ReachedEnd; }
    bool IsNested() const { return m_Parent != nullptr; }
    bool IsInside(const TweenCore& ancestor) const;
    bool HasStepped() const { return m_Stepped; }
    // One loop, in seconds.
    double Duration() const { return m_Duration; }
    bool IsEndless() const { return m_Loops == Endless; }
    // The delay and every loop; infinite for an endless tween.
    double TotalLength() const;
    TimeKind GetTimeKind() const { return m_TimeKind; }
    const void* Target() const { return m_Target; }
    // Alive, and so is its target: only then may it write to the target.
    bool CanTouchTarget() const { return IsAlive() && m_Link.Alive(); }

    // Timing settings of a tween inside a sequence are fixed: the sequence placed it by them.
    void SetDelay(double seconds);
    void SetLoops(int loops);
    void SetAutoKill(bool autoKill);
    void SetTimeKind(TimeKind kind);
    void SetLink(LifetimeWatch link) { m_Link = std::move(link); }
    void SetTarget(const void* target) { m_Target = target; }
    virtual void SetEase(Ease ease) = 0;
    void SetOnUpdate(std::function<void()> callback) { m_OnUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { m_OnComplete = std::move(callback); }

    // What a handle asks for. Refused, with a warning, for a tween inside a sequence.
    // Asked from the tween's own callbacks, completing and restarting wait for the end of
    // the step that runs them; a kill takes effect at once.
    void Kill(bool complete);
    void Complete();
    void Pause();
    void Play();
    void Restart();
    // Finishes when the tween completes or is killed.
    Task<void> WaitForCompletion();

    // Driving, by the runner or the owning sequence.
    void Update(double delta);
    void CompleteNow();
    void KillNow();
    // Kills it if its target's lifetime ended; says whether it did.
    bool KillIfTargetGone();
    void AttachTo(TweenCore& parent) { m_Parent = &parent; }
    // Back to the start of the timeline, delay included (values are not touched).
    void ResetTimeline();
    // Puts the values back where this tween first found them.
    virtual void Rewind() = 0;
    // Leaves a dead husk: drops callbacks, getters, setters and children, so that nothing they
    // capture outlives the tween (handles keep only the husk).
    virtual void Release();

protected:
    // The delay is over for the first time.
    virtual void Begin() {}
    // Plays the current loop from `from` to `to` seconds.
    virtual void Advance(double from, double to) = 0;
    // The timeline went back to its start (a new loop or a restart).
    virtual void RestartLoop() {}
    virtual void OnKilled() {}
    // Whether a step under way should stop: the tween was killed, or asked to complete or
    // restart, by a callback.
    bool Interrupted() const;
    // Warns that `what` is refused when the tween is inside a sequence.
    bool RefuseNested(std::string_view what) const;

    double m_Duration;

private:
    enum class Phase { Delay, Running, BetweenLoops };
    enum class Activity { Idle, Stepping, Completing };
    enum class Request { None, Complete, Restart };
    struct ActivityScope;

    // Plays `delta` seconds of the timeline, leaving in `delta` what the tween did not use.
    void Step(double& delta);
    void EndDelay();
    void JumpToEnd();
    void Finish();
    bool AtEnd() const { return m_Loops != Endless && m_CompletedLoops >= m_Loops; }
    void RunRequest(Request request);
    void NotifyWaiters();
    static void Invoke(std::function<void()>& callback);

    TweenState m_State = TweenState::Playing;
    Phase m_Phase = Phase::Delay;
    Activity m_Activity = Activity::Idle;
    Request m_Request = Request::None;
    double m_Delay = 0;
    double m_DelayLeft = 0;
    double m_Position = 0;
    int m_Loops = 1;
    int m_CompletedLoops = 0;
    bool m_Began = false;
    bool m_Stepped = false;
    bool m_ReachedEnd = false;
    bool m_AutoKill = true;
    bool m_WarnedEmptyLoop = false;
    TimeKind m_TimeKind = TimeKind::Scaled;
    LifetimeWatch m_Link;
    const void* m_Target = nullptr;
    TweenCore* m_Parent = nullptr;
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnComplete;
    std::optional<TaskCompletionSource<>> m_Waiters;
};

} // namespace Engine
