#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// The components of one kind that are enabled right now, in the order they were enabled.
// Safe to change while it is being walked: a removed entry is skipped, an added one waits
// for the next walk.
template <class T> class LiveList {
public:
    void Add(T* item) { m_Items.push_back(item); }
    void Remove(T* item) {
        std::replace(m_Items.begin(), m_Items.end(), item, static_cast<T*>(nullptr));
        Compact();
    }
    template <class Visit> void ForEach(Visit visit) {
        ++m_Walking;
        const std::size_t count = m_Items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = m_Items[i])
                visit(*item);
        --m_Walking;
        Compact();
    }
    std::vector<T*> Snapshot() const {
        std::vector<T*> items;
        for (T* item : m_Items)
            if (item)
                items.push_back(item);
        return items;
    }

private:
    void Compact() {
        if (m_Walking == 0)
            std::erase(m_Items, nullptr);
    }

    std::vector<T*> m_Items;
    int m_Walking = 0;
};

} // namespace Engine
