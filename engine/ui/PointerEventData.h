#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {

// One pointer's press as the handlers see it. Positions are screen points (pixels from the
// bottom-left corner, y upward).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // The move since the last event of this press.
    Vector2 delta;
    // The top-most raycast target under the pointer now, and the object that took the press.
    Ref<GameObject> hit;
    Ref<GameObject> pressed;
    bool dragging = false;
};

} // namespace Engine
