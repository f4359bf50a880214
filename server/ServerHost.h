#pragma once

#include "server/ServerConfig.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Tesselle {

namespace GameServer {
class GameServer;
}

// The game server started inside another process (the game, when no server is configured):
// on 127.0.0.1 at a free port, its database in a given folder, and a secret made once per
// installation and kept in that folder, readable by the owner only.
class ServerHost {
public:
    // The folder is made (or narrowed, with a warning) owner-only (0700) and the database with
    // its -wal and -shm files 0600, whatever the umask. Throws when the folder, the secret or
    // the database cannot be set up, naming the file and the error.
    static std::unique_ptr<ServerHost> StartEmbedded(const std::filesystem::path& folder,
                                                     const GameServer::ServerConfig& config);
    // With the config.json in `folder` when there is one (the keys it leaves out keep the
    // defaults), else the defaults: how a tester or a player tunes their own server.
    static std::unique_ptr<ServerHost> StartEmbedded(const std::filesystem::path& folder);
    // Stops the server.
    ~ServerHost();
    ServerHost(const ServerHost&) = delete;
    ServerHost& operator=(const ServerHost&) = delete;

    // "http://127.0.0.1:PORT": the game API's base address (paths "/v1/..." are appended).
    const std::string& BaseUrl() const { return m_BaseUrl; }
    // The server-time address, BaseUrl() + "/dev/v1/now".
    const std::string& TimeUrl() const { return m_TimeUrl; }
    const std::string& Secret() const { return m_Secret; }
    // The first package identifier the server accepts.
    const std::string& PackageName() const { return m_PackageName; }

    // The secret in `file`, made (32 letters and digits, mode 0600) when the file does not
    // exist. A file that others may read is narrowed to the owner; one whose content is not a
    // valid secret is replaced, with a warning (nothing but this server and its game use it).
    static std::string LoadOrCreateSecret(const std::filesystem::path& file);

private:
    ServerHost() = default;

    std::unique_ptr<GameServer::GameServer> m_Server;
    std::string m_BaseUrl;
    std::string m_TimeUrl;
    std::string m_Secret;
    std::string m_PackageName;
};

} // namespace Tesselle
