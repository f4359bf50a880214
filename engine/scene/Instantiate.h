#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <concepts>

namespace Engine {

// A deep copy of `original` (a live object or a prefab's template) and its subtree: the same
// names, active flags, placements and declared component fields, with every reference into
// the original redirected into the copy (references elsewhere are kept). The copy goes under
// `parent` at the original's local placement, or becomes a root of the active scene; once it
// is complete, Awake and OnEnable run on its active part. Throws std::logic_error when a
// component's type is not registered.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

// The same, returning the copy's counterpart of a component of the original.
Component* InstantiateComponent(const Component& original, GameObject* parent);
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original, GameObject* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

// Destroys the object and its subtree; see World::Destroy for when what happens.
void Destroy(GameObject& object);

} // namespace Engine
