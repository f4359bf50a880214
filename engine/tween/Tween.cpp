/*
 * Passes the ease to the live core; without one, does nothing.
 */
#include "engine/tween/Tween.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Live())
        core->SetEase(ease);
    return *this;
}

} // namespace Engine
