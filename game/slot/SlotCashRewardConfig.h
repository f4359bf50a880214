#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/task/Task.h"
#include "game/slot/SlotCashConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tesselle::UI::Slot {

// The slot table ("Slot/SlotCashRewardConfig.asset"): rows in ascending `level`.
struct SlotCashRewardConfig {
    std::vector<SlotCashConfig> Configs;

    // The row the slot popup uses for `completeLevel` levels passed: the first row at 0.
    // Null for an empty table.
    const SlotCashConfig* PopupRowFor(int completeLevel) const;
    // The row that sets the charge meter: as the popup's, with 0 levels taken as 1.
    const SlotCashConfig* ChargeRowFor(int completeLevel) const;

    static SlotCashRewardConfig Parse(std::string_view json);
    // Fails with std::runtime_error when the asset cannot be read, with the JSON reader's
    // error when it is not a table.
    static Engine::Task<std::shared_ptr<const SlotCashRewardConfig>> LoadAsync(std::string address);

private:
    // The row whose range holds `level`; the last row when `level` is below the first.
    const SlotCashConfig* RowContaining(int level) const;
};
TESSELLE_JSON_RECORD(SlotCashRewardConfig, Configs)

} // namespace Tesselle::UI::Slot
