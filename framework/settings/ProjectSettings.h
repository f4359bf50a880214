#pragma once

#include "engine/core/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace KorvoFramework::Settings {

// The framework's settings record: the UI canvases' reference size, where the loadable assets
// and the network cache live, and whether unloading a scene closes the pages. The game reads
// it from the built-in resource "ProjectSettings"; the defaults below are the ones the record
// starts from, so a settings file need only name what it changes.
struct ProjectSettings {
    bool hotFix = false; // not read at run time
    Engine::Vector2 targetScreenSize{720, 1280};
    std::vector<std::string> customerDefineSymbols;
    std::vector<std::string> WorkingSymbols;
    std::string addressAssetsParentPath = "AddressAssets";
    std::string netResCachePath = "NetResources";
    bool clearUIOnSceneLoad = true;

    // "Assets/" and the folder of the loadable assets.
    std::string AddressKeyPath() const;
    // The working symbols, each after a ";" (so a non-empty text starts with one).
    std::string scriptingDefineSymbols() const { return GetSettingDefineSymbols(); }
    std::string GetSettingDefineSymbols() const;

    // Fills a record from a JSON object; missing keys keep their defaults. Throws
    // nlohmann::json::exception for a value of the wrong type.
    static ProjectSettings FromJson(const nlohmann::json& json);
};

} // namespace KorvoFramework::Settings
