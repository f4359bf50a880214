/*
 * Builds a GameSettings by walking one table that ties each setting's name to its command-line
 * field and its result field. The config file is read before the walk, so a broken file stops
 * loading even when the other sources supply everything. A setting found nowhere keeps the default
 * from GameSettings.
 */
#include "game/data/GameSettingsLoader.h"

#include "game/data/GameSettingsError.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace Tesselle {

namespace {

// The member pointers let the single loop in Load serve each setting; a new one needs a row in the
// table besides its two fields.
struct Setting {
    const char* name;
    std::optional<std::string> GameSettingsOverrides::*given;
    std::string GameSettings::*value;
};

constexpr Setting Settings[] = {
    {"SERVER_URL", &GameSettingsOverrides::serverUrl, &GameSettings::serverUrl},
    {"SERVER_TIME_URL", &GameSettingsOverrides::serverTimeUrl, &GameSettings::serverTimeUrl},
    {"SERVER_SECRET", &GameSettingsOverrides::serverSecret, &GameSettings::serverSecret},
    {"PACKAGE_NAME", &GameSettingsOverrides::packageName, &GameSettings::packageName},
    {"SERVER_CA_FILE", &GameSettingsOverrides::serverCaFile, &GameSettings::serverCaFile},
};

nlohmann::json ReadConfigFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw GameSettingsError("cannot read the config file " + file.string());
    // With exceptions turned off, bad syntax comes back as a discarded value, so it and a valid
    // non-object such as [1] end in the same error.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw GameSettingsError("the config file " + file.string() + " is not a JSON object");
    return json;
}

} // namespace

GameSettingsLoader::Environment GameSettingsLoader::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr || *value == '\0')
            return std::nullopt;
        return std::string(value);
    };
}

GameSettings GameSettingsLoader::Load(const std::optional<std::filesystem::path>& configFile,
                                      const GameSettingsOverrides& commandLine,
                                      const Environment& environment) {
    const nlohmann::json file = configFile ? ReadConfigFile(*configFile) : nlohmann::json::object();
    GameSettings settings;
    for (const Setting& setting : Settings) {
        // Being given is what counts, not the content: an empty command-line value still wins,
        // while ProcessEnvironment drops empty variables and lets the file decide.
        if (const std::optional<std::string>& given = commandLine.*setting.given) {
            settings.*setting.value = *given;
        } else if (std::optional<std::string> fromEnvironment = environment(setting.name)) {
            settings.*setting.value = std::move(*fromEnvironment);
        } else if (const auto it = file.find(setting.name); it != file.end()) {
            // Checked only when the file is the source used: a numeric SERVER_URL goes unnoticed
            // if the environment supplies one.
            if (!it->is_string())
                throw GameSettingsError(std::string(setting.name) + " in the config file must be a string");
            settings.*setting.value = it->get<std::string>();
        }
    }
    return settings;
}

} // namespace Tesselle
