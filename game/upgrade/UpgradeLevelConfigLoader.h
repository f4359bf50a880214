#pragma once

#include "engine/task/Task.h"
#include "game/upgrade/UpgradeLevelConfig.h"

#include <memory>
#include <string>

namespace Tesselle::Upgrade {

// Loads the level reward table asset by its address ("Slot/UpgradeLevelConfig.asset"). Each
// caller gets its own reference to a table that nothing changes afterwards.
class UpgradeLevelConfigLoader {
public:
    // Fails with std::runtime_error when the asset cannot be read, with the JSON reader's
    // error or std::invalid_argument when it is not a valid table.
    static Engine::Task<std::shared_ptr<const UpgradeLevelConfig>> LoadAsync(std::string address);
};

} // namespace Tesselle::Upgrade
