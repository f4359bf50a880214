#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

// Puts an element at `rect` in its parent's units, counted from the parent's bottom-left
// corner: where tests want things on a canvas.
inline void PlaceRect(RectTransform& t, Rect rect) {
    t.SetAnchorMin({0, 0});
    t.SetAnchorMax({0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({rect.x, rect.y});
    t.SetSizeDelta({rect.width, rect.height});
}

} // namespace Engine
