#pragma once

namespace Engine {

// The shape of a tween's progress over one loop. Pure functions of t in [0, 1], each with
// f(0) = 0 and f(1) = 1.
enum class Ease {
    Linear,
    OutQuad,
    OutCubic,
    OutQuart,
    InCubic,
};

// What a tween uses when nobody names an ease.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress at t; t is clamped to [0, 1].
double ApplyEase(Ease ease, double t);

} // namespace Engine
