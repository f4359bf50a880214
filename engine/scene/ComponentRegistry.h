#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldList.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class MainLoop;

// The per-loop table of component types by name, filled by each module's registration
// function (RegisterSceneComponents, RegisterUiComponents, the game's own) when the app
// starts; the one place a component type is registered. Prefabs name types from here; Instantiate copies a
// component through its entry, so every component type that is instantiated must be registered.
class ComponentRegistry {
public:
    explicit ComponentRegistry(MainLoop&) {}

    // Registers T under `name`. A type without a DeclareFields function has no fields.
    // Registering the same type under the same name again does nothing; any other clash
    // throws std::logic_error.
    template <class T>
    requires std::derived_from<T, Component>
    void Register(std::string name) {
        static const FieldSet noFields;
        const FieldSet* fields = &noFields;
        if constexpr (DeclaresFields<T>)
            fields = &FieldList<T>::Of();
        Add(std::make_unique<ComponentType>(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            *fields, [](Component& component) -> void* { return static_cast<T*>(&component); },
            [] { throw static_cast<T*>(nullptr); }));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The entry of this component's exact type; throws std::logic_error when it has none.
    const ComponentType& Require(const Component& component) const;
    // Every registered type, in the order of registration.
    const std::vector<const ComponentType*>& Types() const { return m_InOrder; }

private:
    void Add(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_ByName;
    std::unordered_map<std::type_index, const ComponentType*> m_ByType;
    std::vector<const ComponentType*> m_InOrder;
};

} // namespace Engine
