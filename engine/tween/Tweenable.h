#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <concepts>

namespace Engine {

// The value types a tween can drive through a getter/setter pair.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// The value a fraction `t` of the way from `from` to `to` (t may leave [0, 1] for eases that overshoot).
template <Tweenable T> T Interpolate(const T& from, const T& to, double t) {
    if constexpr (std::floating_point<T>)
        return static_cast<T>(from + (to - from) * t);
    else
        return T::Lerp(from, to, static_cast<float>(t));
}

} // namespace Engine
