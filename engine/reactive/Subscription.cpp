/*
 * Passes a single end callback between owners. Moving, disposing and AddTo take it out of the
 * handle and leave that handle empty, which is what keeps it from running twice.
 */
#include "engine/reactive/Subscription.h"

#include "engine/core/Lifetime.h"
#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace Engine {

Subscription::Subscription(std::function<void()> dispose) : m_Dispose(std::move(dispose)) {}

// A moved-from std::function has an unspecified value; the exchange makes sure `other` is empty
// and its destructor ends nothing.
Subscription::Subscription(Subscription&& other) noexcept
    : m_Dispose(std::exchange(other.m_Dispose, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this check a self-assignment would end the subscription.
    if (this != &other) {
        Dispose();
        m_Dispose = std::exchange(other.m_Dispose, nullptr);
    }
    return *this;
}

Subscription::~Subscription() {
    Dispose();
}

void Subscription::Dispose() {
    // Cleared before the call: the disposer may lead back here (a subscriber ending itself).
    if (auto dispose = std::exchange(m_Dispose, nullptr))
        dispose();
}

void Subscription::AddTo(Lifetime& owner) && {
    if (auto dispose = std::exchange(m_Dispose, nullptr))
        owner.OnEnd(std::move(dispose));
}

void Subscription::AddTo(CompositeDisposable& owner) && {
    owner.Add(std::move(*this));
}

} // namespace Engine
