#pragma once

#include "engine/core/MainLoop.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweenable.h"
#include "engine/tween/ValueTween.h"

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

    // From the value `getter` reads when the delay ends, to `end`, in `duration` seconds.
    // The value type is that of `end` (1.0f tweens a float, 1.0 a double).
    template <Tweenable T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, double duration);
    // From `start` to `end`; the start is put in place when the delay ends.
    template <Tweenable T>
    Tween FromTo(std::type_identity_t<std::function<void(T)>> setter, T start, T end, double duration);
    // An empty sequence, to fill before the next frame.
    Sequence NewSequence();

    // Kills every tween (not inside a sequence) made with SetTarget(target); with `complete`,
    // each first puts its end in place. Returns how many it killed.
    int Kill(const void* target, bool complete = false);

private:
    struct Added {
        std::shared_ptr<TweenCore> tween;
        std::int64_t frame; // the frame it was made in
    };

    void Adopt(std::shared_ptr<TweenCore> tween);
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

template <Tweenable T>
Tween TweenRunner::To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T end, double duration) {
    if (!getter || !setter)
        throw std::invalid_argument("a tween needs a getter and a setter");
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    Adopt(tween);
    return Tween(std::move(tween));
}

template <Tweenable T>
Tween TweenRunner::FromTo(std::type_identity_t<std::function<void(T)>> setter, T start, T end,
                          double duration) {
    if (!setter)
        throw std::invalid_argument("a tween needs a setter");
    auto tween = std::make_shared<ValueTween<T>>(std::move(setter), start, end, duration);
    Adopt(tween);
    return Tween(std::move(tween));
}

} // namespace Engine
