#include "engine/tween/SequenceTween.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void SequenceTween::CheckEditable() const {
    if (HasStepped())
        throw std::logic_error("a sequence can't change once it has started");
}

void SequenceTween::Insert(double at, std::shared_ptr<TweenCore> child) {
    CheckEditable();
    if (!child || !child->IsAlive())
        throw std::logic_error("a dead tween can't join a sequence");
    if (child->IsNested())
        throw std::logic_error("a tween can be in only one sequence");
    if (child->HasStepped())
        throw std::logic_error("a tween that has started can't join a sequence");
    if (child->IsEndless())
        throw std::logic_error("an endless tween can't join a sequence");
    if (child.get() == this || IsInside(*child))
        throw std::logic_error("a sequence can't hold itself");
    at = std::max(0.0, at);
    child->AttachTo(*this);
    m_Duration = std::max(m_Duration, at + child->TotalLength());
    Place(Item{at, std::move(child), nullptr});
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    CheckEditable();
    at = std::max(0.0, at);
    m_Duration = std::max(m_Duration, at);
    Place(Item{at, nullptr, std::move(callback)});
}

void SequenceTween::AppendInterval(double seconds) {
    CheckEditable();
    m_Duration += std::max(0.0, seconds);
}

void SequenceTween::Place(Item item) {
    m_LastStart = item.at;
    auto after = std::upper_bound(m_Items.begin(), m_Items.end(), item.at,
                                  [](double at, const Item& other) { return at < other.at; });
    m_Items.insert(after, std::move(item));
}

void SequenceTween::SetEase(Ease) {
    Log::Warning("Tween: a sequence plays its timeline without an ease");
}

void SequenceTween::Advance(double from, double to) {
    // Items cannot be added once stepping began, so references into m_Items stay valid
    // whatever the callbacks do.
    for (Item& item : m_Items) {
        if (item.done)
            continue;
        if (to + Epsilon < item.at)
            break; // sorted: nothing later is reached either
        if (item.child) {
            RunChild(item, from, to);
        } else {
            item.done = true;
            if (item.callback)
                item.callback();
        }
        if (Interrupted())
            return;
    }
}

void SequenceTween::RunChild(Item& item, double from, double to) {
    TweenCore& child = *item.child;
    if (!child.CanTouchTarget()) {
        // Its target is gone: the child stops, the rest of the timeline plays on.
        item.done = true;
        child.KillNow();
        return;
    }
    child.Update(to - std::max(from, item.at));
    // Passing a child's end completes it even when rounding left it a hair short.
    if (child.State() == TweenState::Playing && to + Epsilon >= item.at + child.TotalLength())
        child.CompleteNow();
    item.done = child.State() != TweenState::Playing;
}

void SequenceTween::Rewind() {
    // Latest first, so that where two children drive one value the earliest start wins.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        if (it->child)
            it->child->Rewind();
}

void SequenceTween::RestartLoop() {
    for (Item& item : m_Items) {
        item.done = item.child && !item.child->IsAlive();
        if (!item.done && item.child)
            item.child->ResetTimeline();
    }
}

void SequenceTween::OnKilled() {
    for (Item& item : m_Items)
        if (item.child)
            item.child->KillNow();
}

void SequenceTween::Release() {
    TweenCore::Release();
    for (Item& item : m_Items)
        if (item.child)
            item.child->Release();
    m_Items.clear();
}

} // namespace Engine
