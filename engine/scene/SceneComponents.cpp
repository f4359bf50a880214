/*
 * Binds the name "Camera" to its C++ type in the component registry.
 */
#include "engine/scene/SceneComponents.h"

#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
}

} // namespace Engine
