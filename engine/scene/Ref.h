#pragma once

#include "engine/scene/DeadRefError.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeName.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

// A weak handle on a scene object or a component: a slot of its world and a generation number.
// It never keeps its object alive and never dangles: once the object is destroyed the Ref
// tests false and Get() returns null; * and -> on it throw DeadRefError. Everything outside
// the scene tree that refers to an object (a page's button, a tween's target, a list of
// blocks) holds one of these. Main thread only.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Empty when `object` is null or not (yet) part of a world.
    Ref(T* object) {
        if (object && object->HasSlot()) {
            const Object& base = *object;
            m_Slots = base.m_Slots;
            m_Handle = base.m_Handle;
        }
    }
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    // The object, or null once it is gone.
    T* Get() const {
        if (!m_Slots)
            return nullptr;
        return static_cast<T*>(m_Slots->Resolve(m_Handle));
    }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return Require(); }
    T* operator->() const { return &Require(); }

    // The same object seen as a U (a derived component type, an interface), or empty.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T& Require() const {
        T* object = Get();
        if (!object)
            throw DeadRefError(std::string(m_Slots ? "use of a destroyed " : "use of an empty Ref to ") +
                               TypeName(typeid(T)));
        return *object;
    }

    std::shared_ptr<SlotTable> m_Slots;
    SlotTable::Handle m_Handle;
};

} // namespace Engine
