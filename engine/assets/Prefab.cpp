/*
 * Owns template objects and makes copies of them, tying its own lifetime to each copied root. That
 * needs the prefab to be owned by a shared_ptr, as BuildPrefab makes it.
 */
#include "engine/assets/Prefab.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

Prefab::Prefab(World& world, std::string key, std::vector<std::unique_ptr<GameObject>> roots,
               std::vector<std::shared_ptr<const void>> dependencies)
    : m_World(world), m_Key(std::move(key)), m_Roots(std::move(roots)),
      m_Dependencies(std::move(dependencies)) {
    if (m_Roots.empty() || !m_Roots.front())
        throw std::invalid_argument("a prefab needs a root object");
}

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Prefab::~Prefab() = default;

void Prefab::KeepLoadedBy(GameObject& copy) const {
    // The callback does nothing when run; its captured pointer is what keeps the prefab alive.
    copy.GetLifetime().OnEnd([keep = shared_from_this()] {});
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    GameObject* copy = Engine::Instantiate(Root(), parent);
    KeepLoadedBy(*copy);
    return copy;
}

std::vector<std::unique_ptr<GameObject>> Prefab::CopyRoots() const {
    // One cloner copies all the roots and finishes after the last, so that a reference from one
    // root to another can be settled once both copies exist.
    ObjectCloner cloner(m_World);
    std::vector<std::unique_ptr<GameObject>> copies;
    for (const auto& root : m_Roots)
        copies.push_back(cloner.Copy(*root));
    cloner.Finish();
    for (const auto& copy : copies)
        KeepLoadedBy(*copy);
    return copies;
}

} // namespace Engine
