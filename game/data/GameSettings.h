#pragma once

#include <string>

namespace Tesselle {

// The settings that tie the game to its server. They come from the config file, the command
// line or the environment (GameSettingsLoader), never from the code: the signing key in
// particular is the server operator's, not ours.
struct GameSettings {
    std::string serverUrl;     // SERVER_URL: the game API's base address
    std::string serverTimeUrl; // SERVER_TIME_URL: the server clock; empty: SERVER_URL + "/dev/v1/now"
    std::string serverSecret;  // SERVER_SECRET: the request-signing key
    std::string packageName = "com.tesselle.game"; // PACKAGE_NAME: sent with every request
    std::string serverCaFile = {}; // SERVER_CA_FILE: a PEM file of CAs to trust; empty: the system's
};

} // namespace Tesselle
