#pragma once

#include "engine/task/Task.h"
#include "framework/event/EventArgs.h"
#include "framework/event/EventDelegate.h"

#include <cstddef>
#include <string>
#include <utility>

namespace KorvoFramework::Event {

using EventHandler = EventDelegate<void(const EventArgs&)>;
using AsyncEventHandler = EventDelegate<Engine::Task<void>(EventArgs)>;

// An in-process publish/subscribe bus keyed by event name, with a synchronous and an
// asynchronous channel. A handler that throws is logged as an error and unsubscribed, so one
// faulty subscriber cannot break later publications. The subscriber tables belong to the
// current main loop. Main thread only.
class EventManager {
public:
    // The same handler may be added more than once; it then runs once per subscription.
    static void AddEvent(const std::string& eventName, EventHandler handler);
    // Ends the first subscription of `handler`; the others stay.
    static void RemoveEvent(const std::string& eventName, const EventHandler& handler);
    template <class... V> static void PublishEvent(const std::string& eventName, V&&... values) {
        Publish(eventName, EventArgs{BoxAll(std::forward<V>(values)...)});
    }

    static void AddAsyncEvent(const std::string& eventName, AsyncEventHandler handler);
    static void RemoveAsyncEvent(const std::string& eventName, const AsyncEventHandler& handler);
    // Runs the handlers one after another, each awaited before the next is called.
    template <class... V> static Engine::Task<void> PublishAsyncEvent(std::string eventName, V&&... values) {
        return PublishAsync(std::move(eventName), EventArgs{BoxAll(std::forward<V>(values)...)});
    }

    // Slots held for the name, empty ones included (they go at the end of a publication).
    static std::size_t SlotCount(const std::string& eventName);
    static std::size_t AsyncSlotCount(const std::string& eventName);

private:
    static void Publish(const std::string& eventName, const EventArgs& args);
    static Engine::Task<void> PublishAsync(std::string eventName, EventArgs args);
};

} // namespace KorvoFramework::Event
