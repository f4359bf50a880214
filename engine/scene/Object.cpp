/*
 * Ties an object to at most one slot at a time: acquiring gives back an earlier slot first, and
 * releasing without one does nothing.
 */
#include "engine/scene/Object.h"

namespace Engine {

Object::~Object() {
    ReleaseSlot();
}

void Object::AcquireSlot(std::shared_ptr<SlotTable> slots) {
    ReleaseSlot();
    m_Handle = slots->Acquire(this);
    m_Slots = std::move(slots);
}

void Object::ReleaseSlot() {
    if (!m_Slots)
        return;
    m_Slots->Release(m_Handle);
    m_Slots.reset();
    m_Handle = {};
}

} // namespace Engine
