#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

// A handle to a tween: a value tween made by TweenRunner (bound or unbound), or any sequence.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    // The shape of each loop; DefaultEase unless set. A sequence has none (warned and ignored).
    Tween& SetEase(Ease ease);

private:
    friend class Sequence;
    friend class TweenRunner;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
};

} // namespace Engine
