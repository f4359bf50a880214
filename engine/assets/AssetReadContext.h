#pragma once

#include "engine/scene/DependencyList.h"
#include "engine/scene/ReadContext.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// The read context of one asset file: its dependencies, loaded first through the asset
// system, and the objects that paths in it name.
class AssetReadContext final : public ReadContext {
public:
    using Loader = std::function<std::shared_ptr<const void>(std::type_index kind, const std::string& key)>;

    AssetReadContext(const ComponentRegistry& registry, Loader load)
        : ReadContext(registry), m_Load(std::move(load)) {}

    // Loads each dependency once; one that cannot be loaded reads as none.
    void LoadDependencies(const DependencyList& deps);
    // Everything loaded, for the asset to keep.
    std::vector<std::shared_ptr<const void>> Loaded() const;
    // What paths start from: below the one root of a prefab, or at a root's name in a scene.
    void SetRoots(std::vector<GameObject*> roots, bool pathsStartAtRootNames);

    GameObject& ObjectAt(std::string_view path) override;
    std::shared_ptr<const void> Asset(std::type_index kind, const std::string& key) override;
    GameObject* Template(const std::string& key) override;

private:
    Loader m_Load;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> m_Loaded;
    std::vector<GameObject*> m_Roots;
    bool m_RootNames = false;
};

} // namespace Engine
