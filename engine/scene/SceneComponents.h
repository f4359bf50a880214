#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the scene module's component types by name ("Camera"). The RectTransform every
// object carries is written as the object's "rect" in prefab files, not as a component.
void RegisterSceneComponents(ComponentRegistry& registry);

} // namespace Engine
