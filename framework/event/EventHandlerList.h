#pragma once

#include <memory>
#include <vector>

namespace KorvoFramework::Event {

// The subscribers of one event name, in subscription order. Removing a handler only empties
// its slot, so a publication that is walking the list is not disturbed; the publication
// compacts the list when it has finished. A walk goes over a snapshot of the slots, so slots
// added meanwhile wait for the next publication and a compaction by another publication
// (an asynchronous one still running) cannot shift the walk.
template <class Handler> class EventHandlerList {
public:
    struct Slot {
        Handler handler;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;

    void Add(Handler handler) { m_Slots.push_back(std::make_shared<Slot>(Slot{std::move(handler)})); }

    // Empties the first slot that holds `handler`.
    void Remove(const Handler& handler) {
        for (const auto& slot : m_Slots)
            if (slot->handler && slot->handler == handler) {
                slot->handler = {};
                return;
            }
    }

    SlotList Snapshot() const { return m_Slots; }

    // Drops the empty slots, walking from the end to the start.
    void Compact() {
        for (auto i = m_Slots.size(); i-- > 0;)
            if (!m_Slots[i]->handler)
                m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(i));
    }

    std::size_t SlotCount() const { return m_Slots.size(); }

private:
    SlotList m_Slots;
};

} // namespace KorvoFramework::Event
