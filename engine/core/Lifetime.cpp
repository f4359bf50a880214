/*
 * Runs an object's end callbacks once and lets watches tell whether it still lives. The ended flag
 * and the callback list sit in one shared state, which watches hold weakly, so they read as dead
 * both after End() and after destruction.
 */
#include "engine/core/Lifetime.h"

namespace Engine {

Lifetime::Lifetime() : m_State(std::make_shared<State>()) {}

Lifetime::~Lifetime() {
    End();
}

void Lifetime::End() {
    if (m_State->ended)
        return;
    // Set before the callbacks run, so that a nested End() returns at once and a nested OnEnd()
    // runs its callback immediately instead of growing the list.
    m_State->ended = true;
    // Callbacks may register or cancel others while running: take them one at a time.
    while (!m_State->callbacks.empty()) {
        auto callback = std::move(m_State->callbacks.back().second);
        m_State->callbacks.pop_back();
        if (callback)
            callback();
    }
}

bool Lifetime::Ended() const {
    return m_State->ended;
}

Lifetime::CallbackId Lifetime::OnEnd(std::function<void()> callback) {
    if (m_State->ended) {
        callback();
        return 0;
    }
    CallbackId id = m_State->nextId++;
    m_State->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void Lifetime::CancelOnEnd(CallbackId id) {
    std::erase_if(m_State->callbacks, [id](const auto& entry) { return entry.first == id; });
}

LifetimeWatch Lifetime::Watch() const {
    return LifetimeWatch(m_State);
}

bool LifetimeWatch::Alive() const {
    if (!m_Bound)
        return true;
    auto state = m_State.lock();
    return state && !state->ended;
}

} // namespace Engine
