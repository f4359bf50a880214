/*
 * Keeps component types findable by name and by C++ type. Add checks both keys before it changes a
 * table, so a clash leaves the registry as it was. m_ByName owns the entries; the other two
 * containers hold plain pointers to them.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/TypeName.h"

#include <stdexcept>

namespace Engine {

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (const ComponentType* named = Find(type->Name())) {
        if (named->Type() == type->Type())
            return;
        throw std::logic_error("component type name " + type->Name() + " is taken by " +
                               TypeName(named->Type()));
    }
    if (const ComponentType* same = Find(type->Type()))
        throw std::logic_error(TypeName(type->Type()) + " is already registered as " + same->Name());
    // Taken before `type` is moved from; the entry itself stays at the same address.
    const ComponentType* added = type.get();
    m_ByType[type->Type()] = added;
    m_InOrder.push_back(added);
    m_ByName.emplace(type->Name(), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = m_ByName.find(name);
    return found == m_ByName.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto found = m_ByType.find(type);
    return found == m_ByType.end() ? nullptr : found->second;
}

const ComponentType& ComponentRegistry::Require(const Component& component) const {
    // typeid gives the object's most derived type, so a subclass of a registered component needs
    // its own entry.
    const std::type_index type = typeid(component);
    if (const ComponentType* found = Find(type))
        return *found;
    throw std::logic_error(TypeName(type) + " is not a registered component type");
}

} // namespace Engine
