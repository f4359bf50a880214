#pragma once

#include "engine/core/MainLoop.h"

#include <memory>

namespace KorvoFramework {

// Base of plain objects that exist once: `class PlayerData : public PlainSingleton<PlayerData>`.
// The instance is made on first access with T's parameterless constructor and lives as long as
// the main loop (the process, in the game), so each test's loop starts from fresh singletons.
// Destruction follows the loop's service order, newest first: a singleton that used another in
// its constructor is destroyed before it. Main thread only.
template <class T> class PlainSingleton {
public:
    static T& Instance() { return Engine::MainLoop::Get().Service<Holder>().Get(); }
    // The instance if it was already made on the current loop, else null (for code that runs at exit).
    static T* Existing() {
        Engine::MainLoop* loop = Engine::MainLoop::Current();
        Holder* holder = loop ? loop->FindService<Holder>() : nullptr;
        return holder ? &holder->Get() : nullptr;
    }

protected:
    PlainSingleton() = default;
    ~PlainSingleton() = default;
    PlainSingleton(const PlainSingleton&) = delete;
    PlainSingleton& operator=(const PlainSingleton&) = delete;

private:
    // The per-loop service that owns the instance.
    class Holder {
    public:
        explicit Holder(Engine::MainLoop&) : m_instance(std::make_unique<T>()) {}
        T& Get() { return *m_instance; }

    private:
        std::unique_ptr<T> m_instance;
    };
};

} // namespace KorvoFramework
