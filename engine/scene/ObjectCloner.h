#pragma once

#include "engine/scene/ObjectRemap.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Object;
class World;

// Makes detached copies of object trees. Copy() builds each tree (objects, placements,
// components); Finish() then copies the declared fields of every component, with references
// into any of the copied trees redirected to the copies. Several roots that refer to each
// other (a scene's) are copied by one cloner.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world) : m_World(world) {}

    // Throws std::logic_error when a component's type is not registered, and FieldError when
    // `original` is (part of) a template that leaves a required field missing or null.
    std::unique_ptr<GameObject> Copy(const GameObject& original);
    void Finish();
    // The copy of an object or component of the copied trees, or null.
    Object* CopyOf(const Object& original) const { return m_Remap.Find(&original); }

private:
    std::unique_ptr<GameObject> CopyTree(const GameObject& original, bool fromTemplate);

    World& m_World;
    ObjectRemap m_Remap;
    std::vector<std::pair<const Component*, Component*>> m_Components;
};

} // namespace Engine
