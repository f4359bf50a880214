#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Put on a canvas's object: the canvas takes part in pointer events. A canvas without an
// enabled one is drawn but never hit.
class GraphicRaycaster : public Component {};

} // namespace Engine
