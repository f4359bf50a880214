/*
 * Loads the slot table and picks the row for a level. The returned pointers lead into Configs, so
 * they hold only while the table lives and its rows stay unchanged.
 */
#include "game/slot/SlotCashRewardConfig.h"

#include "framework/res/ResUtility.h"

namespace Tesselle::UI::Slot {

const SlotCashConfig* SlotCashRewardConfig::RowContaining(int level) const {
    if (Configs.empty())
        return nullptr;
    for (std::size_t i = 0; i < Configs.size(); ++i) {
        const bool last = i + 1 == Configs.size();
        // With rows at 1, 5 and 10, level 7 takes the row at 5 and level 12 the row at 10, which
        // has no upper bound.
        if (Configs[i].level <= level && (last || level < Configs[i + 1].level))
            return &Configs[i];
    }
    return &Configs.back();
}

const SlotCashConfig* SlotCashRewardConfig::PopupRowFor(int completeLevel) const {
    // Without this case, 0 in a table starting at 1 would fall through to the last row.
    if (completeLevel == 0)
        return Configs.empty() ? nullptr : &Configs.front();
    return RowContaining(completeLevel);
}

const SlotCashConfig* SlotCashRewardConfig::ChargeRowFor(int completeLevel) const {
    return RowContaining(completeLevel == 0 ? 1 : completeLevel);
}

SlotCashRewardConfig SlotCashRewardConfig::Parse(std::string_view json) {
    return nlohmann::json::parse(json).get<SlotCashRewardConfig>();
}

Engine::Task<std::shared_ptr<const SlotCashRewardConfig>>
SlotCashRewardConfig::LoadAsync(std::string address) {
    co_return std::make_shared<const SlotCashRewardConfig>(
        Parse(KorvoFramework::Res::ResUtility::ReadAddressAssetText(address)));
}

} // namespace Tesselle::UI::Slot
