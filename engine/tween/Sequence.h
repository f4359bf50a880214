#pragma once

#include "engine/tween/SequenceTween.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// A handle to a sequence (TweenRunner::NewSequence): tweens and callbacks on one timeline,
// which loops, completes and dies as one tween. Build it in the frame it was made; a tween
// added to it belongs to it from then on. Adding to a dead sequence kills what is added,
// which would have died with it.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    // At the end of everything added so far.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last, to play alongside it.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the sequence.
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);
    // An empty stretch at the end.
    Sequence& AppendInterval(double seconds);

    operator Tween() const { return Tween(m_Core); }

private:
    friend class TweenRunner;
    explicit Sequence(std::shared_ptr<SequenceTween> core);

    Sequence& Add(const Tween& tween, double at);
    SequenceTween* Timeline() const;
};

} // namespace Engine
