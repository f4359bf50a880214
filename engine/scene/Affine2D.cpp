/*
 * Builds 2D affine maps and takes them apart again; (a, b) is where the x axis lands, (c, d) the y
 * axis.
 */
#include "engine/scene/Affine2D.h"

#include <cmath>
#include <numbers>

namespace Engine {

Affine2D Affine2D::FromTrs(Vector2 position, float degrees, Vector2 scale) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    // Scale applies before the turn: 90 degrees with scale (2, 3) gives about (0, 2, -3, 0).
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
}

Affine2D Affine2D::Inverse() const {
    const float det = Determinant();
    // A map that flattens the plane has no inverse, so a default Affine2D is returned.
    if (det == 0)
        return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2D::RotationDegrees() const {
    return static_cast<float>(std::atan2(b, a) * 180.0 / std::numbers::pi);
}

Vector2 Affine2D::Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    // The x scale is never negative, so a mirror shows in y: scale (-2, 3) reads back as (2, -3),
    // with the rotation 180 degrees off.
    return {sx, sx == 0 ? 0.0f : Determinant() / sx};
}

} // namespace Engine
