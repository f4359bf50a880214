#pragma once

#include "engine/scene/FieldList.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Component;

// A registered component type: its name in prefab files, how to make one, and its fields.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Caster = void* (*)(Component&);

    ComponentType(std::string name, std::type_index type, Factory create, const FieldSet& fields, Caster cast)
        : m_Name(std::move(name)), m_Type(type), m_Create(std::move(create)), m_Fields(fields), m_Cast(cast) {
    }

    const std::string& Name() const { return m_Name; }
    std::type_index Type() const { return m_Type; }
    std::unique_ptr<Component> Create() const { return m_Create(); }
    const FieldSet& Fields() const { return m_Fields; }
    // The component as the exact type its fields are declared on.
    Caster Cast() const { return m_Cast; }

private:
    std::string m_Name;
    std::type_index m_Type;
    Factory m_Create;
    const FieldSet& m_Fields;
    Caster m_Cast;
};

} // namespace Engine
