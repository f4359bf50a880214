/*
 * Hands out slots and reuses the last freed one first; a release raises the generation, so slot 3
 * goes from handle {3, 1} to {3, 2}.
 */
#include "engine/scene/SlotTable.h"

#include <stdexcept>

namespace Engine {

SlotTable::Handle SlotTable::Acquire(Object* object) {
    std::uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    m_Slots[index].object = object;
    return {index, m_Slots[index].generation};
}

void SlotTable::Release(Handle handle) {
    // Refusing a stale handle keeps an index from entering the free list twice.
    if (Resolve(handle) == nullptr)
        throw std::logic_error("releasing a slot that is not held");
    Slot& slot = m_Slots[handle.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it is the generation of an empty handle.
    if (++slot.generation == 0)
        slot.generation = 1;
    m_Free.push_back(handle.index);
}

} // namespace Engine
