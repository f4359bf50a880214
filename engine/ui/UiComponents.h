#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the UI module's component types under their class names ("Canvas", "Image",
// "Button", "VerticalLayoutGroup", ...), so that prefabs can name them.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Engine
