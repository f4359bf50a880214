#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

TweenRunner::TweenRunner(MainLoop& loop) : m_Loop(loop) {
    m_Handler = m_Loop.AddPhaseHandler(FramePhase::Tweens, [this] { Step(); });
}

TweenRunner::~TweenRunner() {
    m_Loop.RemovePhaseHandler(m_Handler);
    // The loop is going away: nothing is completed or resumed, but what the callbacks
    // capture is freed (and a callback holding its own tween's handle no longer leaks it).
    for (auto& tween : m_Running)
        tween->Release();
    for (auto& added : m_Added)
        added.tween->Release();
}

TweenRunner& TweenRunner::Current() {
    return MainLoop::Get().Service<TweenRunner>();
}

Sequence TweenRunner::NewSequence(Component& target) {
    auto sequence = std::make_shared<SequenceTween>();
    AdoptBound(sequence, target);
    return Sequence(std::move(sequence));
}

Sequence TweenRunner::NewUnboundSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    Adopt(sequence);
    return Sequence(std::move(sequence));
}

void TweenRunner::Adopt(std::shared_ptr<TweenCore> tween) {
    m_Added.push_back(Added{std::move(tween), m_Loop.Clock().FrameCount()});
}

void TweenRunner::AdoptBound(std::shared_ptr<TweenCore> tween, const Component& target) {
    tween->SetLink(target.GetLifetime().Watch());
    tween->SetTarget(&target);
    Adopt(std::move(tween));
}

int TweenRunner::Kill(const void* target, bool complete) {
    // Collected first: completing runs callbacks, which may make or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> matches;
    auto collect = [&](const std::shared_ptr<TweenCore>& tween) {
        if (tween->Target() == target && tween->IsAlive() && !tween->IsNested())
            matches.push_back(tween);
    };
    for (auto& tween : m_Running)
        collect(tween);
    for (auto& added : m_Added)
        collect(added.tween);
    int killed = 0;
    for (auto& tween : matches) {
        if (!tween->IsAlive())
            continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::Step() {
    if (m_Stepping) {
        Log::Error("TweenRunner: tweens stepped again from inside a tween step; the inner step is skipped");
        return;
    }
    const FrameClock& clock = m_Loop.Clock();
    std::int64_t frame = clock.FrameCount();
    std::erase_if(m_Added, [&](Added& added) {
        if (added.frame >= frame)
            return false;
        m_Running.push_back(std::move(added.tween));
        return true;
    });

    m_Stepping = true;
    bool anyGone = false;
    // Tweens made by callbacks go to m_Added, so this vector stays as it is while it runs.
    for (const auto& tween : m_Running)
        anyGone |= !StepOne(*tween, clock.DeltaTime(), clock.UnscaledDeltaTime());
    m_Stepping = false;

    // Most frames lose no tween: skip the second pass over them then.
    if (!anyGone)
        return;
    std::erase_if(m_Running, [](const std::shared_ptr<TweenCore>& tween) {
        if (tween->IsNested())
            return true; // its sequence owns it now
        if (tween->IsAlive())
            return false;
        tween->Release();
        return true;
    });
}

bool TweenRunner::StepOne(TweenCore& tween, double scaledDelta, double unscaledDelta) {
    if (!tween.IsAlive() || tween.IsNested() || tween.KillIfTargetGone())
        return false;
    if (tween.State() != TweenState::Playing)
        return true;
    try {
        tween.Update(tween.GetTimeKind() == TimeKind::Unscaled ? unscaledDelta : scaledDelta);
    } catch (...) {
        // One broken getter, setter or callback costs its tween, not the frame.
        Log::Exception(std::current_exception());
        tween.KillNow();
    }
    return tween.IsAlive() && !tween.IsNested();
}

} // namespace Engine
