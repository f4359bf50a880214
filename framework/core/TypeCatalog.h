#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/ComponentRegistry.h"

#include <concepts>
#include <string>
#include <vector>

namespace KorvoFramework {

// The classes the game's modules registered, by name, so that code can ask which of them
// derive from a class (Utility::GetSubClassName). C++ keeps no list of a class's subclasses,
// so a type is known here once its module has registered it. Per main loop, like the
// component registry it feeds.
class TypeCatalog {
public:
    explicit TypeCatalog(Engine::MainLoop&) {}

    // Records T under `name`.
    template <class T> void Add(std::string name) {
        m_Entries.push_back({std::move(name), &ThrowPointer<T>});
    }

    // Registers a component type with the engine (for templates) and records it here.
    template <class T>
    requires std::derived_from<T, Engine::Component>
    static void Register(Engine::ComponentRegistry& registry, std::string name) {
        registry.Register<T>(name);
        Engine::MainLoop::Get().Service<TypeCatalog>().Add<T>(std::move(name));
    }

    // The names of the recorded classes that derive from Base, in the order they were recorded.
    template <class Base> std::vector<std::string> NamesDerivedFrom() const {
        std::vector<std::string> names;
        for (const Entry& entry : m_Entries)
            if (entry.throwPointer != &ThrowPointer<Base> && Derives<Base>(entry))
                names.push_back(entry.name);
        return names;
    }

private:
    struct Entry {
        std::string name;
        void (*throwPointer)();
    };

    // Asking "is T a Base?" with no object of either at hand: a thrown T* is caught by a
    // handler of Base* exactly when T derives (publicly) from Base.
    template <class T> static void ThrowPointer() { throw static_cast<T*>(nullptr); }
    template <class Base> static bool Derives(const Entry& entry) {
        try {
            entry.throwPointer();
        } catch (Base*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    std::vector<Entry> m_Entries;
};

} // namespace KorvoFramework
