/*
 * Keeps one checked set of server settings for the current main loop and hands out references into
 * it. Configure trims, completes and checks its own copy and stores it as the last step, so a
 * throw on the way leaves the stored set untouched. The accessors share one lookup that throws
 * while nothing is stored.
 */
#include "game/data/GameConsts.h"

#include "engine/core/MainLoop.h"
#include "engine/net/HttpUrlPolicy.h"
#include "game/data/GameSettingsError.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Tesselle {

namespace {

// Where the configured settings live: one set per main loop, like every other piece of game state.
class ConfiguredSettings {
public:
    explicit ConfiguredSettings(Engine::MainLoop&) {}
    // Empty until a Configure call succeeds; this is what IsConfigured tests.
    std::optional<GameSettings> settings;
};

ConfiguredSettings& Current() {
    return Engine::MainLoop::Get().Service<ConfiguredSettings>();
}

// The result points into the stored set, so a later successful Configure changes the strings
// behind references that callers still hold.
const GameSettings& Require() {
    const std::optional<GameSettings>& settings = Current().settings;
    if (!settings)
        throw GameSettingsError("the game's server settings are not configured");
    return *settings;
}

constexpr std::size_t SecretLength = 32;

std::string WhereToSet(std::string_view name, std::string_view option) {
    return "(" + std::string(option) + ", the " + std::string(name) +
           " environment variable or the config file)";
}

void RequireAddress(std::string_view name, std::string_view option, std::string& url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    if (url.empty())
        throw GameSettingsError(std::string(name) + " is not set: online play needs it " +
                                WhereToSet(name, option));
    const Engine::HttpUrlPolicy::Verdict verdict = Engine::HttpUrlPolicy::Check(url);
    if (!verdict.allowed)
        throw GameSettingsError(std::string(name) + " is refused: " + verdict.refusal);
}

void RequireSecret(const std::string& secret) {
    if (secret.empty())
        throw GameSettingsError("SERVER_SECRET is not set: online play needs the request-signing key " +
                                WhereToSet("SERVER_SECRET", "--secret"));
    // These range tests give the same answer in every locale and accept negative char values,
    // neither of which holds for std::isalnum.
    const bool letterOrDigit = std::all_of(secret.begin(), secret.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (secret.size() != SecretLength || !letterOrDigit)
        throw GameSettingsError("SERVER_SECRET must be 32 ASCII letters and digits");
}

} // namespace

void GameConsts::Configure(GameSettings settings) {
    RequireAddress("SERVER_URL", "--server", settings.serverUrl);
    if (settings.serverTimeUrl.empty())
        settings.serverTimeUrl = settings.serverUrl + "/dev/v1/now";
    RequireAddress("SERVER_TIME_URL", "--time-url", settings.serverTimeUrl);
    RequireSecret(settings.serverSecret);
    if (settings.packageName.empty())
        throw GameSettingsError("PACKAGE_NAME is empty " + WhereToSet("PACKAGE_NAME", "--package"));
    Current().settings = std::move(settings);
}

bool GameConsts::IsConfigured() {
    return Current().settings.has_value();
}

const std::string& GameConsts::SERVER_URL() {
    return Require().serverUrl;
}

const std::string& GameConsts::SERVER_TIME_URL() {
    return Require().serverTimeUrl;
}

const std::string& GameConsts::SERVER_SECRET() {
    return Require().serverSecret;
}

const std::string& GameConsts::PACKAGE_NAME() {
    return Require().packageName;
}

const std::string& GameConsts::SERVER_CA_FILE() {
    return Require().serverCaFile;
}

} // namespace Tesselle
