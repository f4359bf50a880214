#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks placed at times of their own, played without an ease.
// Its length is the end of its last item (or interval). Children are owned by the sequence,
// start when the timeline reaches them and are completed, in timeline order, when it passes
// their end, however large the step. Built before its first step; fixed after.
class SequenceTween final : public TweenCore {
public:
    SequenceTween() : TweenCore(0) {}

    // Throws std::logic_error for a child that is dead, already placed, started, endless, or
    // this sequence (or one that holds it); and for a sequence that has started.
    void Insert(double at, std::shared_ptr<TweenCore> child);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    // Where Append puts the next item, and where Join puts it.
    double End() const { return m_Duration; }
    double LastStart() const { return m_LastStart; }

    void SetEase(Ease ease) override;
    void Rewind() override;
    void Release() override;

protected:
    void Advance(double from, double to) override;
    void RestartLoop() override;
    void OnKilled() override;

private:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> child; // or a callback
        std::function<void()> callback;
        bool done = false; // in this loop
    };

    void CheckEditable() const;
    void Place(Item item);
    void RunChild(Item& item, double from, double to);

    std::vector<Item> m_Items; // by start time, then by insertion
    double m_LastStart = 0;
};

} // namespace Engine
