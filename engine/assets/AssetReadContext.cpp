/*
 * Resolves what the fields of one asset file refer to: other assets, by kind and key, and objects,
 * by path. Dependencies have to be loaded and the roots set before fields are read, because the
 * lookups search just what those two calls stored and load nothing themselves.
 */
#include "engine/assets/AssetReadContext.h"

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AssetReadContext::LoadDependencies(const DependencyList& deps) {
    for (const AssetDependency& dep : deps.Items()) {
        // The result is filed under the kind asked for, even when a GameObject is loaded as a
        // Prefab. A failed load is stored as null, so a second mention of the same key does not
        // load again.
        auto key = std::make_pair(dep.kind, dep.key);
        if (!m_Loaded.count(key))
            // A template is a prefab's root object.
            m_Loaded[key] =
                m_Load(dep.kind == typeid(GameObject) ? std::type_index(typeid(Prefab)) : dep.kind, dep.key);
    }
}

std::vector<std::shared_ptr<const void>> AssetReadContext::Loaded() const {
    std::vector<std::shared_ptr<const void>> loaded;
    for (const auto& [key, asset] : m_Loaded)
        if (asset)
            loaded.push_back(asset);
    return loaded;
}

void AssetReadContext::SetRoots(std::vector<GameObject*> roots, bool pathsStartAtRootNames) {
    m_Roots = std::move(roots);
    m_RootNames = pathsStartAtRootNames;
}

GameObject& AssetReadContext::ObjectAt(std::string_view path) {
    GameObject* found = nullptr;
    if (!m_RootNames) {
        if (!m_Roots.empty())
            found = m_Roots.front()->FindChild(path);
    } else {
        // With root names, "Panel/Icon" looks for "Icon" below a root named "Panel", and "Panel"
        // alone is the root itself. If the first "Panel" has no such child, a later root of that
        // name is tried.
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : m_Roots)
            if (!found && root->Name() == rootName)
                found = slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
    }
    if (!found)
        Fail("no object at path \"" + std::string(path) + "\"");
    return *found;
}

std::shared_ptr<const void> AssetReadContext::Asset(std::type_index kind, const std::string& key) {
    auto found = m_Loaded.find({kind, key});
    return found == m_Loaded.end() ? nullptr : found->second;
}

// The cast relies on LoadDependencies having stored a Prefab under the GameObject kind.
GameObject* AssetReadContext::Template(const std::string& key) {
    auto prefab = std::static_pointer_cast<const Prefab>(Asset(typeid(GameObject), key));
    // Templates are read-only by use; a Ref to one is how a prefab names another.
    return prefab ? const_cast<GameObject*>(&prefab->Root()) : nullptr;
}

} // namespace Engine
