#pragma once

#include "game/data/GameSettings.h"

#include <string>

namespace Tesselle {

// The game API's settings as the rest of the game reads them. They are configured once at
// start (for the current main loop) from GameSettingsLoader's result; the names are the ones
// the settings go by in config files and the environment.
class GameConsts {
public:
    // Checks `settings` for online play and takes them: SERVER_URL an https address (plain
    // http only to this machine), trailing "/" dropped; SERVER_TIME_URL likewise, by default
    // SERVER_URL + "/dev/v1/now"; SERVER_SECRET 32 ASCII letters and digits; PACKAGE_NAME not
    // empty. Throws GameSettingsError naming the setting (never its value) and keeps the
    // settings it had.
    static void Configure(GameSettings settings);
    static bool IsConfigured();

    // Each throws GameSettingsError before Configure.
    static const std::string& SERVER_URL();
    static const std::string& SERVER_TIME_URL();
    static const std::string& SERVER_SECRET();
    static const std::string& PACKAGE_NAME();
    // The certificate authorities the game trusts for SERVER_URL; empty: the system's.
    static const std::string& SERVER_CA_FILE();
};

} // namespace Tesselle
