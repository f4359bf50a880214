#pragma once

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Engine {

// An observable value. Subscribers hear of every change to a different value, synchronously
// and in subscription order (the ordering rules of Subject apply), and each new subscriber is
// called at once with the current value, so a label bound to it never shows a stale text.
// Main thread only.
template <class T> class ReactiveProperty {
public:
    ReactiveProperty() : m_Value() {}
    explicit ReactiveProperty(T initial) : m_Value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    virtual ~ReactiveProperty() = default;

    const T& Value() const { return m_Value; }

    // Changes the value: when it differs from the current one, runs the value-store step and
    // then notifies the subscribers; an equal value does nothing at all.
    void SetValue(const T& value) {
        if (value == m_Value)
            return;
        StoreValue(value);
        m_Changed.Publish(m_Value);
    }

    Subscription Subscribe(std::function<void(const T&)> onValue) {
        return m_Changed.Subscribe(std::move(onValue), m_Value);
    }

    std::size_t SubscriberCount() const { return m_Changed.SubscriberCount(); }

protected:
    // The value-store step, called with a value different from the current one. Keeping the
    // value is all a plain property does; persistent ones also write it to the device store.
    virtual void StoreValue(const T& value) { m_Value = value; }

private:
    T m_Value;
    Subject<T> m_Changed;
};

using IntReactiveProperty = ReactiveProperty<int>;
using LongReactiveProperty = ReactiveProperty<std::int64_t>;
using FloatReactiveProperty = ReactiveProperty<float>;
using BoolReactiveProperty = ReactiveProperty<bool>;
using StringReactiveProperty = ReactiveProperty<std::string>;

} // namespace Engine
