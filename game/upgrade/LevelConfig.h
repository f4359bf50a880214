#pragma once

#include "engine/json/JsonRecord.h"

namespace Tesselle::Upgrade {

// One milestone of the level reward table.
struct LevelConfig {
    int complete_level = 0; // the passed level that reaches it, counting from 1
    // What the milestone pays in all; while it is the current record, a tenth of it is what one
    // slot machine cash win advances.
    float pre_cash_add = 0;
    float cash_total = 0; // read only on the last record: the cap of the cash economy
};
TESSELLE_JSON_RECORD(LevelConfig, complete_level, pre_cash_add, cash_total)

} // namespace Tesselle::Upgrade
