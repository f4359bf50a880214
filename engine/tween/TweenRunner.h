#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweenable.h"
#include "engine/tween/ValueTween.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Engine {

// The per-loop service that owns every tween and steps each once per frame in
// FramePhase::Tweens, in the order they were made, by the frame's scaled or unscaled delta.
// A tween made during a frame takes its first step in the next one, so a 0.25 s tween made
// at any point of frame N ends on frame N + 15 of the virtual clock, as a 250 ms delay does.
class TweenRunner {
public:
    explicit TweenRunner(MainLoop& loop);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of the current main loop (made on first use).
    static TweenRunner& Current();

    // Bound tweens, the usual kind: `target` is the component they drive. A bound tween dies
    // with the target's object, before it could touch it again, and Kill(&target) finds it.
    // `get` and `set` are members of the target, or callables taking it first (a lambda that
    // reads one coordinate, say).

    // From the value `get` reads when the delay ends, to `end`, in `duration` seconds. The
    // value type is the one `get` returns.
    template <std::derived_from<Component> C, class Get, class Set,
              Tweenable T = std::remove_cvref_t<std::invoke_result_t<Get&, C&>>>
    Tween To(C& target, Get get, Set set, std::type_identity_t<T> end, double duration);
    // From `start` to `end`; the start is put in place when the delay ends.
    template <Tweenable T, std::derived_from<Component> C, class Set>
    Tween FromTo(C& target, Set set, T start, std::type_identity_t<T> end, double duration);
    // An empty sequence bound to `target` the same way, to fill before the next frame.
    Sequence NewSequence(Component& target);

    // Unbound tweens and sequences, for values no scene object owns: nothing kills them but
    // their end, a Kill, or a link set by hand (SetLink). The value type is that of `end`
    // (1.0f tweens a float, 1.0 a double).
    template <Tweenable T>
    Tween ToUnbound(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, double duration);
    template <Tweenable T>
    Tween FromToUnbound(std::type_identity_t<std::function<void(T)>> setter, T start, T end, double duration);
    Sequence NewUnboundSequence();

    // Kills every tween (not inside a sequence) bound to `target`, or named by SetTarget(target);
    // with `complete`, each first puts its end in place. Returns how many it killed.
    int Kill(const void* target, bool complete = false);

private:
    struct Added {
        std::shared_ptr<TweenCore> tween;
        std::int64_t frame; // the frame it was made in
    };

    void Adopt(std::shared_ptr<TweenCore> tween);
    // Links the tween to the target's object, names the target, and adopts it.
    void AdoptBound(std::shared_ptr<TweenCore> tween, const Component& target);
    void Step();
    // Steps one tween; says whether it stays in m_Running.
    bool StepOne(TweenCore& tween, double scaledDelta, double unscaledDelta);

    MainLoop& m_Loop;
    MainLoop::HandlerId m_Handler;
    std::vector<std::shared_ptr<TweenCore>> m_Running;
    // Made since the last step began; joins m_Running from the frame after it was made.
    std::vector<Added> m_Added;
    bool m_Stepping = false;
};

template <std::derived_from<Component> C, class Get, class Set, Tweenable T>
Tween TweenRunner::To(C& target, Get get, Set set, std::type_identity_t<T> end, double duration) {
    // A plain pointer is enough: the link kills the tween before any touch of a dead target.
    C* object = &target;
    auto tween = std::make_shared<ValueTween<T>>([object, get] { return T(std::invoke(get, *object)); },
                                                 [object, set](T value) { std::invoke(set, *object, value); },
                                                 end, duration);
    AdoptBound(tween, target);
    return Tween(std::move(tween));
}

template <Tweenable T, std::derived_from<Component> C, class Set>
Tween TweenRunner::FromTo(C& target, Set set, T start, std::type_identity_t<T> end, double duration) {
    C* object = &target;
    auto tween = std::make_shared<ValueTween<T>>([object, set](T value) { std::invoke(set, *object, value); },
                                                 start, end, duration);
    AdoptBound(tween, target);
    return Tween(std::move(tween));
}

template <Tweenable T>
Tween TweenRunner::ToUnbound(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(T)>> setter, T end, double duration) {
    if (!getter || !setter)
        throw std::invalid_argument("a tween needs a getter and a setter");
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    Adopt(tween);
    return Tween(std::move(tween));
}

template <Tweenable T>
Tween TweenRunner::FromToUnbound(std::type_identity_t<std::function<void(T)>> setter, T start, T end,
                                 double duration) {
    if (!setter)
        throw std::invalid_argument("a tween needs a setter");
    auto tween = std::make_shared<ValueTween<T>>(std::move(setter), start, end, duration);
    Adopt(tween);
    return Tween(std::move(tween));
}

} // namespace Engine
