#pragma once

#include <cstdint>

namespace Engine {

// Drops the entries of a cache (a map whose values have `lastUsed`, the frame that last used
// them) that the last `keepFrames` frames up to `frame` did not use, letting `release` free
// each one's textures first.
template <class Map, class Release>
void DropUnused(Map& entries, std::int64_t frame, int keepFrames, Release release) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed >= keepFrames) {
            release(it->first, it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
