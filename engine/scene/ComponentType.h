#pragma once

#include "engine/scene/FieldList.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Component;

// A registered component type: its name in prefab files, how to make one, its fields, and a
// way to ask which classes it derives from.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Caster = void* (*)(Component&);
    // Throws a null pointer of the exact type: a handler of Base* catches it exactly when the
    // type derives (publicly) from Base. C++ keeps no list of a class's bases to look up.
    using Thrower = void (*)();

    ComponentType(std::string name, std::type_index type, Factory create, const FieldSet& fields, Caster cast,
                  Thrower throwPointer)
        : m_Name(std::move(name)), m_Type(type), m_Create(std::move(create)), m_Fields(fields), m_Cast(cast),
          m_Throw(throwPointer) {}

    const std::string& Name() const { return m_Name; }
    std::type_index Type() const { return m_Type; }
    std::unique_ptr<Component> Create() const { return m_Create(); }
    const FieldSet& Fields() const { return m_Fields; }
    // The component as the exact type its fields are declared on.
    Caster Cast() const { return m_Cast; }
    Thrower ThrowPointer() const { return m_Throw; }

private:
    std::string m_Name;
    std::type_index m_Type;
    Factory m_Create;
    const FieldSet& m_Fields;
    Caster m_Cast;
    Thrower m_Throw;
};

} // namespace Engine
