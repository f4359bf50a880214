/*
 * Chainable building calls that turn "at the end" or "alongside" into a start time and pass it to
 * the SequenceTween behind the handle. When there is no live timeline, tweens are killed, and
 * callbacks and intervals are dropped.
 */
#include "engine/tween/Sequence.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<SequenceTween> core) : TweenHandle(std::move(core)) {}

SequenceTween* Sequence::Timeline() const {
    // The constructor takes only a SequenceTween, so the downcast holds.
    return static_cast<SequenceTween*>(Live());
}

Sequence& Sequence::Add(const Tween& tween, double at) {
    if (SequenceTween* timeline = Timeline())
        timeline->Insert(at, tween.m_Core);
    else
        tween.Kill();
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceTween* timeline = Timeline();
    // Without a timeline the 0 is never used, as Add kills the tween.
    return Add(tween, timeline ? timeline->End() : 0);
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceTween* timeline = Timeline();
    // AppendInterval moves End() but not LastStart(), so a Join after an interval still starts
    // with the item before it.
    return Add(tween, timeline ? timeline->LastStart() : 0);
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    return Add(tween, at);
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceTween* timeline = Timeline())
        timeline->InsertCallback(timeline->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (SequenceTween* timeline = Timeline())
        timeline->InsertCallback(at, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (SequenceTween* timeline = Timeline())
        timeline->AppendInterval(seconds);
    return *this;
}

} // namespace Engine
