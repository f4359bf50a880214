#pragma once

#include <string>
#include <vector>

namespace KorvoFramework::Res {

// The locations a label names. A label is a key: of one file (its own location), or of a
// folder (the keys of every file below it, in name order).
struct ResourceLocations {
    std::vector<std::string> keys;
};

} // namespace KorvoFramework::Res
