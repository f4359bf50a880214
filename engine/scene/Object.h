#pragma once

#include "engine/scene/SlotTable.h"

#include <memory>

namespace Engine {

// What a Ref<T> can point at: a scene object or a component. While it is registered with its
// world it holds a slot there; the slot is given back when the object is destroyed, and every
// Ref to it reads null from then on, even while the memory itself is still around.
class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool HasSlot() const { return m_Slots != nullptr; }

protected:
    void AcquireSlot(std::shared_ptr<SlotTable> slots);
    void ReleaseSlot();

private:
    template <class T> friend class Ref;
    std::shared_ptr<SlotTable> m_Slots;
    SlotTable::Handle m_Handle;
};

} // namespace Engine
