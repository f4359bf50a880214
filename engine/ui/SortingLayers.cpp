/*
 * Finds a layer's index by searching the name list from the bottom.
 */
#include "engine/ui/SortingLayers.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Engine {

void SortingLayers::SetLayers(std::vector<std::string> names) {
    // IndexOf falls back to index 0, so a first layer must exist.
    if (names.empty())
        throw std::invalid_argument("there must be at least one sorting layer");
    m_Layers = std::move(names);
    m_Warned.clear();
}

int SortingLayers::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < m_Layers.size(); ++i)
        if (m_Layers[i] == name)
            return static_cast<int>(i);
    // The insert succeeds once per name, until SetLayers clears the set.
    if (m_Warned.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\": drawn on the first layer");
    return 0;
}

} // namespace Engine
