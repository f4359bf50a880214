#pragma once

#include <string>

namespace KorvoFramework::Res {

// How the short addresses game code uses become asset keys: "Assets", the loadable assets'
// folder (ProjectSettings) and the address, joined by "/". Plain assets carry their extension
// in the address; templates, atlases and scenes get the asset system's.
struct ResUtility {
    static std::string GetAddressAssetPath(const std::string& path);
    static std::string GetAddressTemplatePath(const std::string& path);
    static std::string GetAddressAtlasPath(const std::string& path);
    static std::string GetAddressScenePath(const std::string& path);
    // The network cache's folder: the app's data folder and ProjectSettings' netResCachePath.
    static std::string GetNetCacheRootPath();
    // The text of the plain asset at address `path`; std::runtime_error when it cannot be read.
    static std::string ReadAddressAssetText(const std::string& path);
};

} // namespace KorvoFramework::Res
