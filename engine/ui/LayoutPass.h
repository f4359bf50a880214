#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class GameObject;

// The size an object asks of a layout group, per axis: its LayoutElement's preferred value
// when set, else what its own layout group measured, its text's preferred size, its image's
// sprite size, or else simply its current size.
Vector2 PreferredSizeOf(const GameObject& object);

// Lays out the active part of a tree: measures bottom-up (layout groups, then content size
// fitters), then places top-down (each group's children).
void LayOutTree(GameObject& root);

} // namespace Engine
