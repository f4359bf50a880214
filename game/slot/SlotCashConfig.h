#pragma once

#include "engine/json/JsonRecord.h"
#include "game/slot/SlotRewardType.h"

#include <vector>

namespace Tesselle::UI::Slot {

// One row of the slot table: from which passed level it applies, how many cleared blocks
// charge the machine once, and the weight of each result (0 or less leaves it out).
struct SlotCashConfig {
    // One result and its cumulative threshold among the row's weights.
    struct SlotRewardInfo {
        SlotRewardInfo(SlotRewardType rewardType, int rate) : rewardType(rewardType), rate(rate) {}
        SlotRewardType rewardType;
        int rate;
    };

    int level = 0;
    int blocks_need = 0;
    int cash_rate = 0;
    int jackpot_rate = 0;
    int refresh_rate = 0;
    int crush_rate = 0;
    int change_rate = 0;
    int nomatch_rate = 0;
    int coin_rate = 0;

    // The positive weights as ascending cumulative thresholds, in the draw's fixed order (no
    // match, jackpot, cash, coin, hammer, change, refresh); `addRate` receives their total.
    std::vector<SlotRewardInfo> CurrentSlotInfo(int& addRate) const;
};
TESSELLE_JSON_RECORD(SlotCashConfig, level, blocks_need, cash_rate, jackpot_rate, refresh_rate, crush_rate,
                     change_rate, nomatch_rate, coin_rate)

} // namespace Tesselle::UI::Slot
