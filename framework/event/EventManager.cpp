/*
 * Keeps two tables of subscribers per main loop, one for plain handlers and one for handlers that
 * return a task, and runs a name's handlers in subscription order. Adding creates the name's list
 * when needed; removing only empties a slot. A publication walks a snapshot whose slots are shared
 * with the live list, so a removal made during the walk still takes effect.
 */
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "framework/core/ExceptionText.h"
#include "framework/event/EventHandlerList.h"

#include <exception>
#include <map>

namespace KorvoFramework::Event {
namespace {

// The subscriber tables of one main loop.
struct EventTables {
    explicit EventTables(Engine::MainLoop&) {}
    // Map nodes stay put when names are added, so the list pointer held by Publish survives a
    // handler that subscribes to a new name.
    std::map<std::string, EventHandlerList<EventHandler>> m_EventDics;
    std::map<std::string, EventHandlerList<AsyncEventHandler>> m_AsyncEventDics;
};

EventTables& Tables() {
    return Engine::MainLoop::Get().Service<EventTables>();
}

// The name's list in either table, or null.
template <class Lists>
auto FindList(Lists& lists, const std::string& eventName) -> decltype(&lists.begin()->second) {
    auto found = lists.find(eventName);
    return found == lists.end() ? nullptr : &found->second;
}

// Goes through FindList because operator[] would create an empty list for a name that was merely
// asked about.
template <class Lists> std::size_t SlotsOf(Lists& lists, const std::string& eventName) {
    const auto* list = FindList(lists, eventName);
    return list ? list->SlotCount() : 0;
}

void LogHandlerFailure(const std::string& eventName, const std::exception_ptr& error) {
    Engine::Log::Error("Event " + eventName + " handler failed and was removed: " + ExceptionText(error));
}

} // namespace

void EventManager::AddEvent(const std::string& eventName, EventHandler handler) {
    Tables().m_EventDics[eventName].Add(std::move(handler));
}

void EventManager::RemoveEvent(const std::string& eventName, const EventHandler& handler) {
    if (auto* list = FindList(Tables().m_EventDics, eventName))
        list->Remove(handler);
}

void EventManager::AddAsyncEvent(const std::string& eventName, AsyncEventHandler handler) {
    Tables().m_AsyncEventDics[eventName].Add(std::move(handler));
}

void EventManager::RemoveAsyncEvent(const std::string& eventName, const AsyncEventHandler& handler) {
    if (auto* list = FindList(Tables().m_AsyncEventDics, eventName))
        list->Remove(handler);
}

std::size_t EventManager::SlotCount(const std::string& eventName) {
    return SlotsOf(Tables().m_EventDics, eventName);
}

std::size_t EventManager::AsyncSlotCount(const std::string& eventName) {
    return SlotsOf(Tables().m_AsyncEventDics, eventName);
}

void EventManager::Publish(const std::string& eventName, const EventArgs& args) {
    auto* list = FindList(Tables().m_EventDics, eventName);
    if (!list)
        return;
    for (const auto& slot : list->Snapshot()) {
        if (!slot->handler)
            continue;
        // A copy: the handler may remove itself, which would free the callable it runs in.
        EventHandler handler = slot->handler;
        try {
            handler(args);
        } catch (...) {
            LogHandlerFailure(eventName, std::current_exception());
            // Ends this subscription alone: a handler added twice keeps its other slot, and the
            // walk goes on.
            slot->handler = {};
        }
    }
    list->Compact(); // names are never erased, so the list is still there
}

Engine::Task<void> EventManager::PublishAsync(std::string eventName, EventArgs args) {
    const auto* list = FindList(Tables().m_AsyncEventDics, eventName);
    if (!list)
        co_return;
    // Lives in the coroutine frame across the awaits. With A, B and C subscribed, removing B while
    // A is suspended empties B's shared slot, so the walk skips it and still reaches C.
    auto slots = list->Snapshot();
    for (const auto& slot : slots) {
        if (!slot->handler)
            continue;
        // Must outlast the await: a lambda coroutine reads its captures from the callable, which a
        // removal during the suspension could otherwise free.
        AsyncEventHandler handler = slot->handler;
        try {
            Engine::Task<void> running = handler(args);
            co_await running;
        } catch (...) {
            LogHandlerFailure(eventName, std::current_exception());
            slot->handler = {};
        }
    }
    Tables().m_AsyncEventDics[eventName].Compact();
}

} // namespace KorvoFramework::Event
