#include "game/upgrade/UpgradeLevelConfigLoader.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "framework/res/ResUtility.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Tesselle::Upgrade {

Engine::Task<std::shared_ptr<const UpgradeLevelConfig>>
UpgradeLevelConfigLoader::LoadAsync(std::string address) {
    // Read as text: the table checks its own invariants as it parses.
    const std::filesystem::path file = Engine::MainLoop::Get().Service<Engine::AssetSystem>().FileOf(
        KorvoFramework::Res::ResUtility::GetAddressAssetPath(address));
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot load the asset \"" + address + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    co_return std::make_shared<const UpgradeLevelConfig>(UpgradeLevelConfig::Parse(text.str()));
}

} // namespace Tesselle::Upgrade
