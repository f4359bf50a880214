#pragma once

namespace Tesselle::UI::Slot {

// What one spin gives; the values are also the reels' symbol numbers (no match has none).
enum class SlotRewardType : int {
    NoMatch = -1,
    Jackpot = 0,
    Cash = 1,
    Coin = 2,
    Hammer = 3,
    Change = 4,
    Refresh = 5,
};

} // namespace Tesselle::UI::Slot
