#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Clips what lies below it in the hierarchy to its object's rectangle, for drawing and for
// pointer events: the viewport of a scroll view or of a list.
class RectMask2D : public Component {};

} // namespace Engine
