#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Engine {

// Marks what the tween is doing for the length of a scope, so that requests made from its
// callbacks wait for a safe point (and an exception cannot leave it marked).
struct TweenCore::ActivityScope {
    ActivityScope(TweenCore& core, Activity activity) : m_Core(core) { m_Core.m_Activity = activity; }
    ~ActivityScope() { m_Core.m_Activity = Activity::Idle; }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;
    TweenCore& m_Core;
};

TweenCore::TweenCore(double duration) : m_Duration(std::max(0.0, duration)) {}

bool TweenCore::IsInside(const TweenCore& ancestor) const {
    for (const TweenCore* p = m_Parent; p; p = p->m_Parent)
        if (p == &ancestor)
            return true;
    return false;
}

double TweenCore::TotalLength() const {
    if (m_Loops == Endless)
        return std::numeric_limits<double>::infinity();
    return m_Delay + m_Duration * m_Loops;
}

bool TweenCore::RefuseNested(std::string_view what) const {
    if (!m_Parent)
        return false;
    Log::Warning("Tween: " + std::string(what) +
                 " ignored: a tween inside a sequence is driven by its sequence");
    return true;
}

void TweenCore::SetDelay(double seconds) {
    if (RefuseNested("SetDelay"))
        return;
    m_Delay = std::max(0.0, seconds);
    // Once running, the new delay waits for the next Restart().
    if (!m_Stepped)
        m_DelayLeft = m_Delay;
}

void TweenCore::SetLoops(int loops) {
    if (RefuseNested("SetLoops"))
        return;
    m_Loops = loops < 0 ? Endless : std::max(loops, 1);
}

void TweenCore::SetAutoKill(bool autoKill) {
    if (RefuseNested("SetAutoKill"))
        return;
    m_AutoKill = autoKill;
}

void TweenCore::SetTimeKind(TimeKind kind) {
    if (RefuseNested("SetTimeKind"))
        return;
    m_TimeKind = kind;
}

void TweenCore::Kill(bool complete) {
    if (RefuseNested("Kill") || !IsAlive())
        return;
    if (complete && m_State != TweenState::Completed) {
        if (m_Activity != Activity::Idle) {
            // Complete at the end of this step; auto-kill then does the kill.
            m_Request = Request::Complete;
            m_AutoKill = true;
            return;
        }
        CompleteNow();
    }
    KillNow();
}

void TweenCore::Complete() {
    if (RefuseNested("Complete") || !IsAlive() || m_State == TweenState::Completed)
        return;
    if (m_Activity == Activity::Stepping) {
        m_Request = Request::Complete;
        return;
    }
    if (m_Activity == Activity::Completing)
        return;
    CompleteNow();
}

void TweenCore::Pause() {
    if (!RefuseNested("Pause") && m_State == TweenState::Playing)
        m_State = TweenState::Paused;
}

void TweenCore::Play() {
    if (!RefuseNested("Play") && m_State == TweenState::Paused)
        m_State = TweenState::Playing;
}

void TweenCore::Restart() {
    if (RefuseNested("Restart") || !IsAlive())
        return;
    if (m_Activity != Activity::Idle) {
        m_Request = Request::Restart;
        return;
    }
    if (KillIfTargetGone())
        return;
    Rewind();
    ResetTimeline();
    m_State = TweenState::Playing;
}

Task<void> TweenCore::WaitForCompletion() {
    if (!IsAlive() || m_State == TweenState::Completed)
        return CompletedTask();
    if (!m_Waiters)
        m_Waiters.emplace();
    return m_Waiters->GetTask();
}

void TweenCore::ResetTimeline() {
    m_Phase = Phase::Delay;
    m_DelayLeft = m_Delay;
    m_Position = 0;
    m_CompletedLoops = 0;
    m_ReachedEnd = false;
    if (m_State == TweenState::Completed)
        m_State = TweenState::Playing;
    RestartLoop();
}

bool TweenCore::Interrupted() const {
    return !IsAlive() || (m_Activity == Activity::Stepping && m_Request != Request::None);
}

void TweenCore::Update(double delta) {
    m_Stepped = true;
    bool advanced;
    {
        ActivityScope scope(*this, Activity::Stepping);
        Step(delta);
        advanced = m_Phase != Phase::Delay;
    }
    if (!IsAlive())
        return;
    if (advanced)
        Invoke(m_OnUpdate);
    if (!IsAlive())
        return;
    if (m_Request != Request::None)
        RunRequest(std::exchange(m_Request, Request::None));
    else if (m_State == TweenState::Playing && AtEnd())
        Finish();
}

void TweenCore::RunRequest(Request request) {
    if (request == Request::Complete)
        CompleteNow();
    else if (request == Request::Restart)
        Restart();
}

void TweenCore::Step(double& delta) {
    if (AtEnd())
        return; // paused on its last step and played again: only the completion is left
    if (m_Phase == Phase::Delay) {
        double wait = std::min(delta, m_DelayLeft);
        m_DelayLeft -= wait;
        delta -= wait;
        if (m_DelayLeft > Epsilon)
            return;
        EndDelay();
    }
    for (;;) {
        if (m_Phase == Phase::BetweenLoops) {
            // A loop that ended exactly on a frame shows its end value for that frame.
            if (delta <= 0 && m_Duration > 0)
                return;
            m_Phase = Phase::Running;
            m_Position = 0;
            Rewind();
            RestartLoop();
        }
        double from = m_Position;
        double use = std::clamp(m_Duration - from, 0.0, std::max(delta, 0.0));
        delta -= use;
        m_Position = m_Duration - (from + use) <= Epsilon ? m_Duration : from + use;
        Advance(from, m_Position);
        if (Interrupted() || m_Position < m_Duration)
            return;
        ++m_CompletedLoops;
        if (AtEnd())
            return;
        m_Phase = Phase::BetweenLoops;
        if (m_Duration <= 0 && m_Loops == Endless) {
            // An endless loop that takes no time would never give the frame back: one a step.
            if (!m_WarnedEmptyLoop) {
                m_WarnedEmptyLoop = true;
                Log::Warning("Tween: an endless loop of zero length runs once a frame");
            }
            delta = 0;
            return;
        }
    }
}

void TweenCore::EndDelay() {
    m_DelayLeft = 0;
    m_Phase = Phase::Running;
    if (!m_Began) {
        m_Began = true;
        Begin();
    }
}

void TweenCore::CompleteNow() {
    if (!IsAlive() || m_State == TweenState::Completed)
        return;
    if (KillIfTargetGone())
        return; // there is no end to put in place
    {
        ActivityScope scope(*this, Activity::Completing);
        JumpToEnd();
    }
    if (!IsAlive())
        return;
    // The jump changed the value: tell whoever follows it (a counter fed by each update, say).
    Invoke(m_OnUpdate);
    Request request = std::exchange(m_Request, Request::None);
    if (!IsAlive())
        return;
    Finish();
    if (request == Request::Restart)
        Restart();
}

void TweenCore::JumpToEnd() {
    if (m_Phase == Phase::Delay)
        EndDelay();
    if (m_Phase == Phase::Running) {
        double from = m_Position;
        m_Position = m_Duration;
        Advance(from, m_Duration);
    }
    m_Phase = Phase::Running;
    m_CompletedLoops = std::max(m_Loops, m_CompletedLoops + 1);
}

void TweenCore::Finish() {
    m_State = TweenState::Completed;
    m_ReachedEnd = true;
    // Waiters taken first: a tween restarted by its OnComplete gets fresh waiters.
    std::optional<TaskCompletionSource<>> waiters = std::exchange(m_Waiters, std::nullopt);
    Invoke(m_OnComplete);
    if (waiters)
        waiters->TrySetResult();
    if (m_State == TweenState::Completed && m_AutoKill && !m_Parent)
        KillNow();
}

void TweenCore::KillNow() {
    if (!IsAlive())
        return;
    m_State = TweenState::Killed;
    OnKilled();
    NotifyWaiters();
}

bool TweenCore::KillIfTargetGone() {
    if (m_Link.Alive())
        return false;
    KillNow();
    return true;
}

void TweenCore::NotifyWaiters() {
    if (std::optional<TaskCompletionSource<>> waiters = std::exchange(m_Waiters, std::nullopt))
        waiters->TrySetResult();
}

void TweenCore::Release() {
    // A husk is dead whatever it was doing; its waiters are dropped, not resumed (the loop
    // that would run them is going, or they were resumed already).
    m_State = TweenState::Killed;
    m_OnUpdate = nullptr;
    m_OnComplete = nullptr;
    m_Waiters.reset();
}

void TweenCore::Invoke(std::function<void()>& callback) {
    if (!callback)
        return;
    // Called from a moved-out copy: the callback may replace itself while it runs.
    std::function<void()> running;
    running.swap(callback);
    running();
    if (!callback)
        callback.swap(running);
}

} // namespace Engine
