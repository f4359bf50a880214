#pragma once

#include <functional>

namespace Engine {

class CompositeDisposable;
class Lifetime;

// A handle on one subscription: to an observable value, a message, an interval. Move-only.
// The subscription ends when the handle is disposed or destroyed, unless it was handed to an
// owner with AddTo, which then ends it when the owner ends. Ending twice, ending from inside a
// notification and ending after the source is gone are all harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `dispose` ends the subscription; it is called at most once.
    explicit Subscription(std::function<void()> dispose);
    Subscription(Subscription&& other) noexcept;
    // Ends the subscription held so far, then takes over `other`'s.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Dispose();
    // Whether this handle still holds a subscription it has not ended or handed away.
    explicit operator bool() const { return static_cast<bool>(m_Dispose); }

    // Ties the subscription to `owner`: it ends when the owner's lifetime ends (at once when
    // it already has). The handle is empty afterwards.
    void AddTo(Lifetime& owner) &&;
    void AddTo(CompositeDisposable& owner) &&;

private:
    std::function<void()> m_Dispose;
};

} // namespace Engine
