#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class MainLoop;

// The per-loop list of sorting layer names, bottom first: a canvas on a later layer draws
// above, and takes pointer events before, every canvas on an earlier one. The project sets
// the list at start; until then there is only "Default".
class SortingLayers {
public:
    explicit SortingLayers(MainLoop&) {}

    void SetLayers(std::vector<std::string> names);
    const std::vector<std::string>& Layers() const { return m_Layers; }
    // The layer's place in the list. An unknown name counts as the first layer (with one
    // warning per name).
    int IndexOf(std::string_view name);

private:
    std::vector<std::string> m_Layers{"Default"};
    std::set<std::string, std::less<>> m_Warned;
};

} // namespace Engine
