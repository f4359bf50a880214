#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A named set of root objects. The world holds the active scene, replaced by each scene load,
// and the persistent scene of the objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    bool IsPersistent() const { return m_Persistent; }
    std::size_t RootCount() const { return m_Roots.size(); }
    GameObject* Root(std::size_t index) const { return m_Roots.at(index).get(); }
    // The first root of this name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class World;
    friend class RectTransform;

    std::string m_Name;
    bool m_Persistent;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace Engine
