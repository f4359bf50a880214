#pragma once

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {

class MainLoop;

// A typed in-process message bus (per-loop service): Publish(value) of type T reaches every
// Receive<T> subscriber, synchronously and in subscription order (the rules of Subject apply).
// Types are matched exactly: a message of a derived type does not reach receivers of its base.
// Main thread only.
class MessageBroker {
public:
    explicit MessageBroker(MainLoop& loop);
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The current main loop's broker.
    static MessageBroker& Default();

    template <class T> void Publish(const T& message) {
        if (Subject<T>* subject = Find<T>())
            subject->Publish(message);
    }

    template <class T> Subscription Receive(std::function<void(const T&)> handler) {
        Subject<T>* subject = Find<T>();
        if (!subject) {
            auto created = std::make_shared<Subject<T>>();
            subject = created.get();
            m_Subjects.emplace(typeid(T), std::move(created));
        }
        return subject->Subscribe(std::move(handler));
    }

private:
    template <class T> Subject<T>* Find() {
        auto it = m_Subjects.find(typeid(T));
        return it == m_Subjects.end() ? nullptr : static_cast<Subject<T>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_Subjects;
};

} // namespace Engine
