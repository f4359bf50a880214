#include "framework/settings/ProjectSettings.h"

#include "engine/json/JsonRecord.h"

namespace KorvoFramework::Settings {

std::string ProjectSettings::AddressKeyPath() const { return "Assets/" + addressAssetsParentPath; }

std::string ProjectSettings::GetSettingDefineSymbols() const {
    std::string symbols;
    for (const std::string& symbol : WorkingSymbols)
        symbols += ";" + symbol;
    return symbols;
}

ProjectSettings ProjectSettings::FromJson(const nlohmann::json& json) {
    Engine::Json::RequireObject(json);
    ProjectSettings settings;
    Engine::Json::ReadField(json, "hotFix", settings.hotFix);
    // A size is written as [width, height], the way templates write vectors.
    std::vector<float> size;
    Engine::Json::ReadField(json, "targetScreenSize", size);
    if (!size.empty()) {
        if (size.size() != 2)
            Engine::Json::ThrowTypeError(json["targetScreenSize"], "[width, height]");
        settings.targetScreenSize = {size[0], size[1]};
    }
    Engine::Json::ReadField(json, "customerDefineSymbols", settings.customerDefineSymbols);
    Engine::Json::ReadField(json, "WorkingSymbols", settings.WorkingSymbols);
    Engine::Json::ReadField(json, "addressAssetsParentPath", settings.addressAssetsParentPath);
    Engine::Json::ReadField(json, "netResCachePath", settings.netResCachePath);
    Engine::Json::ReadField(json, "clearUIOnSceneLoad", settings.clearUIOnSceneLoad);
    return settings;
}

} // namespace KorvoFramework::Settings
