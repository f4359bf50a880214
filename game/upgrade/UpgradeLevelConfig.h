#pragma once

#include "engine/json/JsonRecord.h"
#include "game/upgrade/LevelConfig.h"

#include <string_view>
#include <vector>

namespace Tesselle::Upgrade {

// The level reward table ("Slot/UpgradeLevelConfig.asset"): at which passed levels cash is
// paid, how much, and where the cash economy stops.
struct UpgradeLevelConfig {
    // Not empty, starting at level 1, complete_level strictly ascending.
    std::vector<LevelConfig> Configs;

    // Throws std::invalid_argument when the table breaks one of the rules above: every lookup
    // relies on them, so a bad asset is refused when it is loaded.
    void Validate() const;
    // The table from its asset text; throws what Validate throws, or the JSON reader's error.
    static UpgradeLevelConfig Parse(std::string_view json);

    // Nothing passed and no cash: a player who has not been paid anything yet.
    static bool IsNewPlayer(int completeLevel, float cash) { return completeLevel == 0 && cash == 0; }

    // The record the player's slot cash wins advance: the first one for a new player, else the
    // first later record above `completeLevel` (the first record is paid only to new players);
    // null past the last milestone. Assumes a valid table.
    const LevelConfig* CurrentRecordFor(int completeLevel, float cash) const;
};
TESSELLE_JSON_RECORD(UpgradeLevelConfig, Configs)

} // namespace Tesselle::Upgrade
