/*
 * Turns the short addresses used by game code into asset keys and reads plain assets as text
 * through them. The template, atlas and scene variants build on GetAddressAssetPath, so the folder
 * layout is decided there alone. Settings are fetched again on each call, falling back to
 * defaults, so a path can be built even without a settings resource.
 */
#include "framework/res/ResUtility.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/device/Device.h"
#include "framework/settings/ProjectSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace KorvoFramework::Res {
namespace {

std::string Join(const std::string& first, const std::string& second) {
    return first + "/" + second;
}

const Settings::ProjectSettings& Settings() {
    return Settings::ProjectSettings::InstanceOrDefaults();
}

} // namespace

std::string ResUtility::GetAddressAssetPath(const std::string& path) {
    // With default settings, "a/b.txt" becomes "Assets/AddressAssets/a/b.txt".
    return Join(Settings().AddressKeyPath(), path);
}

std::string ResUtility::GetAddressTemplatePath(const std::string& path) {
    return GetAddressAssetPath(path) + std::string(Engine::AssetSystem::PrefabExtension);
}

std::string ResUtility::GetAddressAtlasPath(const std::string& path) {
    return GetAddressAssetPath(path) + std::string(Engine::AssetSystem::AtlasExtension);
}

std::string ResUtility::GetAddressScenePath(const std::string& path) {
    return GetAddressAssetPath(path) + std::string(Engine::AssetSystem::SceneExtension);
}

std::string ResUtility::GetNetCacheRootPath() {
    const std::string dataFolder = Engine::MainLoop::Get().Service<Engine::Device>().DataFolder().string();
    return Join(dataFolder, Settings().netResCachePath);
}

std::string ResUtility::ReadAddressAssetText(const std::string& path) {
    std::ifstream in(
        Engine::MainLoop::Get().Service<Engine::AssetSystem>().FileOf(GetAddressAssetPath(path)));
    // The message carries the short address the caller passed in, not the full key.
    if (!in)
        throw std::runtime_error("cannot load the asset \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace KorvoFramework::Res
