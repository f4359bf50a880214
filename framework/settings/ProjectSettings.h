#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/FieldList.h"

#include <string>
#include <vector>

namespace KorvoFramework::Settings {

// The framework's settings record: the UI canvases' reference size, where the loadable assets
// and the network cache live, and whether unloading a scene closes the pages. Read once per
// main loop from the built-in resource "ProjectSettings"; a field the file leaves out keeps
// the default below.
struct ProjectSettings {
    bool hotFix = false; // not read at run time
    Engine::Vector2 targetScreenSize{720, 1280};
    std::vector<std::string> customerDefineSymbols;
    std::vector<std::string> WorkingSymbols;
    std::string addressAssetsParentPath = "AddressAssets";
    std::string netResCachePath = "NetResources";
    bool clearUIOnSceneLoad = true;

    // The current loop's settings, read on first access; null when the resource is missing.
    static const ProjectSettings* Instance();
    // Instance(), or the defaults when the resource is missing (the asset system warns), for
    // the framework's own code, which must not fail on a missing settings file.
    static const ProjectSettings& InstanceOrDefaults();

    // "Assets/" and the folder of the loadable assets.
    std::string AddressKeyPath() const;
    // The working symbols, each after a ";" (so a non-empty text starts with one).
    std::string scriptingDefineSymbols() const { return GetSettingDefineSymbols(); }
    std::string GetSettingDefineSymbols() const;

    static void DeclareFields(Engine::FieldList<ProjectSettings>& fields);
};

} // namespace KorvoFramework::Settings
