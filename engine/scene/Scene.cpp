/*
 * Looks up a scene's root objects by name, taking the first match.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, bool persistent) : m_Name(std::move(name)), m_Persistent(persistent) {}

// Defined here because destroying m_Roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_Roots)
        if (root->Name() == name)
            return root.get();
    return nullptr;
}

} // namespace Engine
