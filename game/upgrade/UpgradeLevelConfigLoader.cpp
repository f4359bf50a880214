#include "game/upgrade/UpgradeLevelConfigLoader.h"

#include "framework/res/ResUtility.h"

namespace Tesselle::Upgrade {

Engine::Task<std::shared_ptr<const UpgradeLevelConfig>>
UpgradeLevelConfigLoader::LoadAsync(std::string address) {
    // Read as text: the table checks its own invariants as it parses.
    co_return std::make_shared<const UpgradeLevelConfig>(
        UpgradeLevelConfig::Parse(KorvoFramework::Res::ResUtility::ReadAddressAssetText(address)));
}

} // namespace Tesselle::Upgrade
