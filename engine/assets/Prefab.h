#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// A loaded prefab (one root object) or scene (several): template objects, never active, and
// the assets they refer to, kept loaded with them. Every copy made from it keeps the prefab
// loaded for as long as the copy lives, so that templates it refers to stay valid.
class Prefab : public std::enable_shared_from_this<Prefab> {
public:
    // Throws std::invalid_argument without a root (a scene file names at least one).
    Prefab(World& world, std::string key, std::vector<std::unique_ptr<GameObject>> roots,
           std::vector<std::shared_ptr<const void>> dependencies);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& Key() const { return m_Key; }
    const GameObject& Root() const { return *m_Roots.front(); }
    std::size_t RootCount() const { return m_Roots.size(); }
    const GameObject& RootAt(std::size_t index) const { return *m_Roots.at(index); }

    // A copy of the root under `parent` (at its local placement) or as a root of the active
    // scene; see Instantiate.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // Detached copies of every root, references between them kept inside the copies: what a
    // scene load puts in place.
    std::vector<std::unique_ptr<GameObject>> CopyRoots() const;

private:
    void KeepLoadedBy(GameObject& copy) const;

    World& m_World;
    std::string m_Key;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<std::shared_ptr<const void>> m_Dependencies;
};

} // namespace Engine
