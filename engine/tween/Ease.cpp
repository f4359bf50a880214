/*
 * Turns linear progress into eased progress with polynomials, the Out curves using the remainder
 * u: OutQuad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace Engine {

double ApplyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    double u = 1.0 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1.0 - u * u;
    case Ease::OutCubic:
        return 1.0 - u * u * u;
    case Ease::OutQuart:
        return 1.0 - u * u * u * u;
    case Ease::InCubic:
        return t * t * t;
    }
    return t;
}

} // namespace Engine
