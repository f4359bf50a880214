#pragma once

#include "engine/reactive/Subscription.h"

#include <cstddef>
#include <vector>

namespace Engine {

// A group of subscriptions that end together: a page's bindings, a controller's mirrors.
// Once disposed, anything added to it ends at once. Main thread only.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable();

    void Add(Subscription subscription);
    // Ends every subscription held, in the order they were added; the group stays usable.
    void Clear();
    // Clear(), and every later Add ends its subscription at once.
    void Dispose();

    bool IsDisposed() const { return m_Disposed; }
    std::size_t Count() const { return m_Subscriptions.size(); }

private:
    std::vector<Subscription> m_Subscriptions;
    bool m_Disposed = false;
};

} // namespace Engine
