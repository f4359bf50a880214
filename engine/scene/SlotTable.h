#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Object;

// The slots behind Ref<T>: one per live object, each with a generation number that changes
// when its object dies, so a handle taken earlier no longer matches. One table per world.
// Main thread only.
class SlotTable {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0; // 0 never matches: a default handle is always empty
        constexpr bool operator==(const Handle&) const = default;
    };

    Handle Acquire(Object* object);
    // The slot becomes free; handles to it resolve to null from now on.
    void Release(Handle handle);
    Object* Resolve(Handle handle) const {
        if (handle.index >= m_Slots.size())
            return nullptr;
        const Slot& slot = m_Slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return m_Slots.size() - m_Free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_Free;
};

} // namespace Engine
