#pragma once

#include "game/data/GameSettings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Tesselle {

// Settings given on the command line (--server, --time-url, --secret, --package); unset ones
// are looked up in the environment and then in the config file.
struct GameSettingsOverrides {
    std::optional<std::string> serverUrl;
    std::optional<std::string> serverTimeUrl;
    std::optional<std::string> serverSecret;
    std::optional<std::string> packageName;
    std::optional<std::string> serverCaFile;
};

// Gathers GameSettings from where a player or an operator puts them. Each setting is taken
// from the first place that has it: the command line, then the environment variable of the
// setting's name (SERVER_URL, SERVER_TIME_URL, SERVER_SECRET, PACKAGE_NAME, SERVER_CA_FILE), then
// the config file, a JSON object with the same names as keys. Nothing is checked here beyond the file's
// form; GameConsts::Configure judges the values.
class GameSettingsLoader {
public:
    // Looks a variable up; none when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The process environment; an empty variable counts as unset.
    static Environment ProcessEnvironment();

    // Throws GameSettingsError when `configFile` is given but cannot be read, is not a JSON
    // object, or holds a setting that is not a string.
    static GameSettings Load(const std::optional<std::filesystem::path>& configFile,
                             const GameSettingsOverrides& commandLine, const Environment& environment);
};

} // namespace Tesselle
