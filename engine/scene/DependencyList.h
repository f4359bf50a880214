#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// The assets a prefab's fields refer to, found before its objects are built so that the asset
// system can load them first. `kind` is the asset's type (Sprite, AnimationClip, ...), or
// GameObject for another prefab used as a template.
struct AssetDependency {
    std::type_index kind;
    std::string key;
};

class DependencyList {
public:
    void Add(std::type_index kind, std::string key) { m_Items.push_back({kind, std::move(key)}); }
    const std::vector<AssetDependency>& Items() const { return m_Items; }

private:
    std::vector<AssetDependency> m_Items;
};

} // namespace Engine
