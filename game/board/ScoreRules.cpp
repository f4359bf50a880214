#include "game/board/ScoreRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tesselle::UI::Game {

int ScoreRules::TargetScore(int level) {
    // Worked out wide: past level 6500 or so the 32-bit form would wrap to a negative target
    // that every board passes at once, so the target stops at the largest int instead.
    // Levels this far out are already far beyond the int range, and keep the product in 64 bits.
    const std::int64_t l = std::clamp(level, -100000, 100000);
    const std::int64_t target = 100 * (l * (l - 1) / 2) + 1600 * l;
    return static_cast<int>(
        std::clamp<std::int64_t>(target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Tesselle::UI::Game
