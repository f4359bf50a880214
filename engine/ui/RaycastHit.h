#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class Canvas;
class Graphic;

// A raycast target under a screen point: the graphic, its canvas, and the point in the
// graphic's own space.
struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 localPoint;
};

} // namespace Engine
