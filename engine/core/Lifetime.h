#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class LifetimeWatch;

// The lifetime of one object (a scene object, a page, a test fixture). When it ends — by End()
// or by destruction — the callbacks registered with OnEnd run once, newest first: that is how
// subscriptions, tweens and waits tied to an object die with it. Main thread only.
class Lifetime {
public:
    using CallbackId = std::uint64_t;

    Lifetime();
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void End();
    bool Ended() const;

    // Runs `callback` when the lifetime ends; at once if it already has.
    CallbackId OnEnd(std::function<void()> callback);
    void CancelOnEnd(CallbackId id);

    LifetimeWatch Watch() const;

private:
    friend class LifetimeWatch;
    struct State {
        bool ended = false;
        CallbackId nextId = 1;
        std::vector<std::pair<CallbackId, std::function<void()>>> callbacks;
    };
    std::shared_ptr<State> m_State;
};

// A weak view of a Lifetime: says whether the object still lives, without keeping it alive.
// A default-made watch watches nothing and is always alive (an unbound tween, say).
class LifetimeWatch {
public:
    LifetimeWatch() = default;
    bool Bound() const { return m_Bound; }
    bool Alive() const;

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::weak_ptr<Lifetime::State> state) : m_State(std::move(state)), m_Bound(true) {}
    std::weak_ptr<Lifetime::State> m_State;
    bool m_Bound = false;
};

} // namespace Engine
