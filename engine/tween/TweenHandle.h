#pragma once

#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace Engine {

class Sequence;
class TweenRunner;

// What Tween and Sequence handles share: chained settings, control and queries of a tween the
// runner owns. A handle stays safe to use after its tween died: it then answers as killed and
// ignores everything asked of it. An empty (default-made) handle behaves the same.
template <class Self> class TweenHandle {
public:
    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const { return State() == TweenState::Playing; }
    // Whether it reached its end, even if it was killed after (as auto-kill does).
    bool IsComplete() const { return m_Core && m_Core->ReachedEnd(); }
    TweenState State() const { return m_Core ? m_Core->State() : TweenState::Killed; }
    // One loop, in seconds.
    double Duration() const { return m_Core ? m_Core->Duration() : 0; }

    // Waits this long before the first loop.
    Self& SetDelay(double seconds) {
        return Apply([=](TweenCore& c) { c.SetDelay(seconds); });
    }
    // A count, or any negative number for endless; loops restart from the start.
    Self& SetLoops(int loops) {
        return Apply([=](TweenCore& c) { c.SetLoops(loops); });
    }
    // On (the default), a tween is killed as it completes; off, it stays, Completed, for
    // Restart() or a later Kill().
    Self& SetAutoKill(bool autoKill) {
        return Apply([=](TweenCore& c) { c.SetAutoKill(autoKill); });
    }
    // Scaled (the default) stops while the time scale is 0; unscaled keeps real time.
    Self& SetTimeKind(TimeKind kind) {
        return Apply([=](TweenCore& c) { c.SetTimeKind(kind); });
    }
    // Binds the tween to its target: when the target's lifetime ends, the tween is killed
    // without completing, before it touches the target again.
    Self& SetLink(const LifetimeWatch& link) {
        return Apply([&](TweenCore& c) { c.SetLink(link); });
    }
    // Names the object it animates, for TweenRunner::Kill(target).
    Self& SetTarget(const void* target) {
        return Apply([=](TweenCore& c) { c.SetTarget(target); });
    }
    // After every step that moved it (not during its delay).
    Self& OnUpdate(std::function<void()> callback) {
        return Apply([&](TweenCore& c) { c.SetOnUpdate(std::move(callback)); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Apply([&](TweenCore& c) { c.SetOnComplete(std::move(callback)); });
    }

    // Stops it where it stands; with `complete`, first puts its end in place (as Complete()).
    void Kill(bool complete = false) const {
        Call([=](TweenCore& c) { c.Kill(complete); });
    }
    // Jumps to the end (of the current loop, for an endless one) and completes now.
    void Complete() const {
        Call([](TweenCore& c) { c.Complete(); });
    }
    void Pause() const {
        Call([](TweenCore& c) { c.Pause(); });
    }
    void Play() const {
        Call([](TweenCore& c) { c.Play(); });
    }
    // Back to the start values and the delay, playing (also for a completed, kept-alive tween).
    void Restart() const {
        Call([](TweenCore& c) { c.Restart(); });
    }
    // Finishes when the tween completes or is killed; at once if it already has.
    Task<void> WaitForCompletion() const { return m_Core ? m_Core->WaitForCompletion() : CompletedTask(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : m_Core(std::move(core)) {}

    // The tween while it lives, else null.
    TweenCore* Live() const { return m_Core && m_Core->IsAlive() ? m_Core.get() : nullptr; }

    // Keeps only the husk of a dead tween (its state), never what its callbacks capture.
    std::shared_ptr<TweenCore> m_Core;

private:
    friend class Sequence;
    friend class TweenRunner;

    template <class Op> Self& Apply(Op op) {
        Call(op);
        return static_cast<Self&>(*this);
    }
    template <class Op> void Call(Op op) const {
        // The handle's own reference keeps the tween alive through whatever the call runs.
        if (std::shared_ptr<TweenCore> core = m_Core; core && core->IsAlive())
            op(*core);
    }
};

} // namespace Engine
