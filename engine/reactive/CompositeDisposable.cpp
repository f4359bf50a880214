#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace Engine {

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(Subscription subscription) {
    if (m_Disposed)
        subscription.Dispose();
    else
        m_Subscriptions.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
    // Taken out first: ending one may add to or clear this group again.
    auto subscriptions = std::exchange(m_Subscriptions, {});
    for (auto& subscription : subscriptions)
        subscription.Dispose();
}

void CompositeDisposable::Dispose() {
    m_Disposed = true;
    Clear();
}

} // namespace Engine
