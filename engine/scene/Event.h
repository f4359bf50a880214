#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Component;

// A call wired in a template ("this button calls OnRestartClicked on the page"): a component
// of the same prefab and one of the methods its type declared (see FieldList::Method).
struct PersistentCall {
    Ref<Component> target;
    std::string method;
    std::function<void(Component&)> invoke;
};

// The part of Event that does not depend on its arguments: the calls from the template.
class EventBase {
public:
    void AddPersistentCall(PersistentCall call) { m_Persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentCalls() const { return m_Persistent; }
    std::vector<PersistentCall>& PersistentCalls() { return m_Persistent; }

protected:
    // A call whose target has been destroyed is skipped with a warning.
    void InvokePersistent() const;

    std::vector<PersistentCall> m_Persistent;
};

// A UI event (a click, a value change): the calls wired in the template run first, then the
// listeners added in code, in the order they were added. A listener that throws is logged and
// the others still run. Listeners may add or remove listeners while it is invoked; removed
// ones are not called again, added ones are called from the next Invoke.
template <class... Args> class Event : public EventBase {
public:
    using ListenerId = std::uint64_t;

    Event() = default;
    // Copies (an instantiated template) carry the wired calls, never the run-time listeners.
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        m_Persistent = other.m_Persistent;
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> listener) {
        ListenerId id = m_NextId++;
        m_Listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& listener : m_Listeners)
            if (listener.id == id)
                listener.call = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& listener : m_Listeners)
            listener.call = nullptr;
        Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& listener : m_Listeners)
            count += listener.call ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        InvokePersistent();
        ++m_Invoking;
        const std::size_t count = m_Listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_Listeners[i].call)
                continue;
            // A copy: the listener may remove itself, and the vector may grow, while it runs.
            auto call = m_Listeners[i].call;
            try {
                call(args...);
            } catch (const std::exception& error) {
                Log::Exception(error);
            }
        }
        --m_Invoking;
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> call;
    };

    void Compact() {
        if (m_Invoking == 0)
            std::erase_if(m_Listeners, [](const Listener& l) { return !l.call; });
    }

    std::vector<Listener> m_Listeners;
    ListenerId m_NextId = 1;
    int m_Invoking = 0;
};

} // namespace Engine
