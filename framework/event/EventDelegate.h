#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace KorvoFramework::Event {

// A callable with an identity, so that a handler can be removed again: copies of one delegate
// compare equal, two delegates made from the same lambda separately do not.
template <class Signature> class EventDelegate;

template <class R, class... A> class EventDelegate<R(A...)> {
public:
    EventDelegate() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, EventDelegate> && std::is_invocable_r_v<R, F&, A...>)
        EventDelegate(F function)
        : m_Function(std::make_shared<std::function<R(A...)>>(std::move(function))) {}

    R operator()(A... args) const { return (*m_Function)(std::forward<A>(args)...); }
    explicit operator bool() const { return m_Function != nullptr; }
    bool operator==(const EventDelegate& other) const { return m_Function == other.m_Function; }

private:
    std::shared_ptr<std::function<R(A...)>> m_Function;
};

} // namespace KorvoFramework::Event
