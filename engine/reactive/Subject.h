#pragma once

#include "engine/core/Log.h"
#include "engine/reactive/Subscription.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A publish point for values of T: every subscriber receives every published value,
// synchronously, in subscription order. Main thread only.
//
// Rules for work done from inside a notification:
// - A subscriber may end itself or any other subscription; an ended subscriber receives
//   nothing more, not even the rest of the value being delivered.
// - A subscriber added during a notification receives only values published after it
//   subscribed.
// - A value published during a notification is delivered once the current one has reached
//   every subscriber, so each subscriber sees the values in the order they were published.
// - A subscriber that throws is logged and the value still reaches the others.
// - Destroying the subject stops the delivery; pending values are dropped.
template <class T> class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : m_State(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { m_State->Close(); }

    Subscription Subscribe(Handler handler) {
        std::uint64_t id = m_State->Add(std::move(handler));
        return MakeSubscription(id);
    }

    // Subscribes, then calls the new subscriber at once with `current`.
    Subscription Subscribe(Handler handler, const T& current) {
        std::uint64_t id = m_State->Add(std::move(handler));
        auto state = m_State; // the subject may be destroyed by the call
        std::shared_ptr<Entry> entry = state->entries.back();
        state->Deliver([&] { State::Invoke(entry, current); });
        return MakeSubscription(id);
    }

    void Publish(T value) {
        auto state = m_State; // the subject may be destroyed by a subscriber
        if (state->delivering) {
            state->pending.emplace_back(std::move(value), state->nextId);
            return;
        }
        std::uint64_t limit = state->nextId;
        state->Deliver([&] { state->Send(value, limit); });
    }

    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(std::count_if(m_State->entries.begin(), m_State->entries.end(),
                                                      [](const auto& entry) { return entry->active; }));
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool active = true;
    };

    struct State {
        // Shared pointers, so a handler being called survives the list growing or shrinking.
        std::vector<std::shared_ptr<Entry>> entries;
        // Values published during a delivery, each with the first id that must not receive it.
        std::deque<std::pair<T, std::uint64_t>> pending;
        std::uint64_t nextId = 1;
        bool delivering = false;
        bool closed = false;

        std::uint64_t Add(Handler handler) {
            std::uint64_t id = nextId++;
            entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
            return id;
        }

        void Remove(std::uint64_t id) {
            // Ids are handed out in increasing order, and the list keeps that order.
            auto it =
                std::lower_bound(entries.begin(), entries.end(), id,
                                 [](const auto& entry, std::uint64_t wanted) { return entry->id < wanted; });
            if (it == entries.end() || (*it)->id != id)
                return;
            (*it)->active = false;
            // During a delivery the handler may be the one running: it is dropped afterwards.
            if (!delivering)
                entries.erase(it);
        }

        void Close() {
            closed = true;
            pending.clear();
            if (!delivering)
                entries.clear();
        }

        // Runs `first` with removals deferred, then everything it published in turn.
        template <class F> void Deliver(F&& first) {
            if (delivering) {
                first();
                return;
            }
            delivering = true;
            first();
            while (!pending.empty() && !closed) {
                auto [value, limit] = std::move(pending.front());
                pending.pop_front();
                Send(value, limit);
            }
            delivering = false;
            if (closed)
                entries.clear();
            else
                std::erase_if(entries, [](const auto& entry) { return !entry->active; });
        }

        void Send(const T& value, std::uint64_t limit) {
            for (std::size_t i = 0; i < entries.size() && !closed; ++i) {
                std::shared_ptr<Entry> entry = entries[i];
                if (entry->id >= limit)
                    break;
                Invoke(entry, value);
            }
        }

        static void Invoke(const std::shared_ptr<Entry>& entry, const T& value) {
            if (!entry->active)
                return;
            try {
                entry->handler(value);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    };

    Subscription MakeSubscription(std::uint64_t id) {
        return Subscription([weak = std::weak_ptr<State>(m_State), id] {
            if (auto state = weak.lock())
                state->Remove(id);
        });
    }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
