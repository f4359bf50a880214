/*
 * Supplies the project settings and a few strings derived from them. Instance() reaches the record
 * through LoadedSettings, a service of the current main loop, so each loop has its own copy;
 * InstanceOrDefaults() puts a default record in place of a missing one.
 */
#include "framework/settings/ProjectSettings.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"

namespace KorvoFramework::Settings {
namespace {

// The settings of one loop, loaded when first asked for.
class LoadedSettings {
public:
    // A null result is kept like any other, so a missing resource stays null for this service's
    // lifetime.
    explicit LoadedSettings(Engine::MainLoop& loop)
        : m_Instance(loop.Service<Engine::AssetSystem>().LoadResource<ProjectSettings>("ProjectSettings")) {}
    const ProjectSettings* Instance() const { return m_Instance.get(); }

private:
    std::shared_ptr<const ProjectSettings> m_Instance;
};

} // namespace

// The strings are the names looked up in the settings data; they must stay in step with it.
void ProjectSettings::DeclareFields(Engine::FieldList<ProjectSettings>& fields) {
    fields.Add("hotFix", &ProjectSettings::hotFix);
    fields.Add("targetScreenSize", &ProjectSettings::targetScreenSize);
    fields.Add("customerDefineSymbols", &ProjectSettings::customerDefineSymbols);
    fields.Add("WorkingSymbols", &ProjectSettings::WorkingSymbols);
    fields.Add("addressAssetsParentPath", &ProjectSettings::addressAssetsParentPath);
    fields.Add("netResCachePath", &ProjectSettings::netResCachePath);
    fields.Add("clearUIOnSceneLoad", &ProjectSettings::clearUIOnSceneLoad);
}

const ProjectSettings* ProjectSettings::Instance() {
    return Engine::MainLoop::Get().Service<LoadedSettings>().Instance();
}

const ProjectSettings& ProjectSettings::InstanceOrDefaults() {
    // Static, so a reference to the defaults outlives any single loop.
    static const ProjectSettings defaults;
    const ProjectSettings* loaded = Instance();
    return loaded ? *loaded : defaults;
}

std::string ProjectSettings::AddressKeyPath() const {
    return "Assets/" + addressAssetsParentPath;
}

std::string ProjectSettings::GetSettingDefineSymbols() const {
    std::string symbols;
    // {"A", "B"} gives ";A;B", and an empty list gives an empty text.
    for (const std::string& symbol : WorkingSymbols)
        symbols += ";" + symbol;
    return symbols;
}

} // namespace KorvoFramework::Settings
