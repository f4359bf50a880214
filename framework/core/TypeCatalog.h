#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"

#include <string>
#include <typeindex>
#include <vector>

namespace KorvoFramework {

// Which of the known classes derive from a class (Utility::GetSubClassName). C++ keeps no list
// of a class's subclasses: the component types are known from the loop's component registry,
// where every module registers its own, and other classes once recorded here. Per main loop.
class TypeCatalog {
public:
    explicit TypeCatalog(Engine::MainLoop& loop) : m_Registry(loop.Service<Engine::ComponentRegistry>()) {}

    // Records a class that is no registered component type under `name`.
    template <class T> void Add(std::string name) {
        m_Entries.push_back({std::move(name), typeid(T), [] { throw static_cast<T*>(nullptr); }});
    }

    // The names of the known classes that derive from Base: the registered component types in
    // the order of their registration, then the recorded classes in the order they were recorded.
    template <class Base> std::vector<std::string> NamesDerivedFrom() const {
        std::vector<std::string> names;
        for (const Engine::ComponentType* type : m_Registry.Types())
            if (type->Type() != typeid(Base) && Derives<Base>(type->ThrowPointer()))
                names.push_back(type->Name());
        for (const Entry& entry : m_Entries)
            if (entry.type != typeid(Base) && Derives<Base>(entry.throwPointer))
                names.push_back(entry.name);
        return names;
    }

private:
    struct Entry {
        std::string name;
        std::type_index type;
        Engine::ComponentType::Thrower throwPointer;
    };

    template <class Base> static bool Derives(Engine::ComponentType::Thrower throwPointer) {
        try {
            throwPointer();
        } catch (Base*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    const Engine::ComponentRegistry& m_Registry;
    std::vector<Entry> m_Entries;
};

} // namespace KorvoFramework
