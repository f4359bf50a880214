#include "game/upgrade/UpgradeLevelConfigLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Tesselle::Upgrade {

Engine::Task<std::shared_ptr<const UpgradeLevelConfig>>
UpgradeLevelConfigLoader::LoadAsync(std::string address) {
    // Until the address loader is in: the asset's file under the loadable assets folder.
    const std::filesystem::path file = std::filesystem::path("assets") / "AddressAssets" / address;
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot load the asset \"" + address + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    co_return std::make_shared<const UpgradeLevelConfig>(UpgradeLevelConfig::Parse(text.str()));
}

} // namespace Tesselle::Upgrade
