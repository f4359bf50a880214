#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// A 2-D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Objects are placed by
// translate · rotate · scale, and a child's map is its parent's map times its own.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation by `position`, then rotation by `degrees` counter-clockwise, then `scale`.
    static Affine2D FromTrs(Vector2 position, float degrees, Vector2 scale);

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction or a distance: the map without its translation.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (a zero scale) inverts to the identity.
    Affine2D Inverse() const;

    constexpr Vector2 Translation() const { return {tx, ty}; }
    // The rotation (degrees) and scale that FromTrs would need; a mirrored map comes out as
    // a negative y scale. Exact for maps without shear.
    float RotationDegrees() const;
    Vector2 Scale() const;
};

} // namespace Engine
