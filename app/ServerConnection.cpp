#include "app/ServerConnection.h"

#include "engine/core/Log.h"
#include "game/data/GameConsts.h"
#include "game/data/GameSettingsLoader.h"

namespace Tesselle::App {

ServerConnection::ServerConnection(const AppOptions& options, const std::filesystem::path& dataFolder) {
    if (options.offline)
        return;
    GameSettingsOverrides commandLine{options.serverUrl, options.timeUrl, options.secret, options.packageName,
                                      options.caFile};
    std::optional<std::filesystem::path> configFile;
    if (options.configFile)
        configFile = *options.configFile;
    GameSettings settings =
        GameSettingsLoader::Load(configFile, commandLine, GameSettingsLoader::ProcessEnvironment());
    if (settings.serverUrl.empty()) {
        // Nobody named a server: play against our own, so one command gives the whole game.
        try {
            m_Host = ServerHost::StartEmbedded(dataFolder / "server");
        } catch (const std::exception& error) {
            // Its folder is read-only or the disk is full: the board, the store and the
            // player's progress still work without it.
            Engine::Log::Error(std::string("the game server inside the game cannot start (") + error.what() +
                               "); playing offline");
            return;
        }
        settings.serverUrl = m_Host->BaseUrl();
        settings.serverTimeUrl = m_Host->TimeUrl();
        settings.serverSecret = m_Host->Secret();
        settings.packageName = m_Host->PackageName();
    }
    GameConsts::Configure(std::move(settings));
    m_Online = true;
}

ServerConnection::~ServerConnection() = default;

std::string ServerConnection::Describe() const {
    if (!m_Online)
        return "offline: no game server";
    return std::string(Embedded() ? "embedded game server at " : "game server at ") +
           GameConsts::SERVER_URL();
}

} // namespace Tesselle::App
