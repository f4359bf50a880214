/*
 * Turns a row's separate weights into running totals for a draw. Weights of 50 no match, 0
 * jackpot, 30 cash and 20 coin give thresholds 50, 80 and 100, with addRate 100.
 */
#include "game/slot/SlotCashConfig.h"

#include <utility>

namespace Tesselle::UI::Slot {

std::vector<SlotCashConfig::SlotRewardInfo> SlotCashConfig::CurrentSlotInfo(int& addRate) const {
    const std::pair<SlotRewardType, int> weights[] = {
        {SlotRewardType::NoMatch, nomatch_rate}, {SlotRewardType::Jackpot, jackpot_rate},
        {SlotRewardType::Cash, cash_rate},       {SlotRewardType::Coin, coin_rate},
        {SlotRewardType::Hammer, crush_rate},    {SlotRewardType::Change, change_rate},
        {SlotRewardType::Refresh, refresh_rate},
    };
    std::vector<SlotRewardInfo> thresholds;
    addRate = 0;
    for (const auto& [type, weight] : weights) {
        // A zero weight would repeat the previous threshold and a negative one would lower it,
        // breaking the ascending order.
        if (weight <= 0)
            continue;
        addRate += weight;
        thresholds.emplace_back(type, addRate);
    }
    return thresholds;
}

} // namespace Tesselle::UI::Slot
