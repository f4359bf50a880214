#pragma once

#include "app/AppOptions.h"
#include "server/ServerHost.h"

#include <filesystem>
#include <memory>

namespace Tesselle::App {

// Connects the game to its server for this run: the configured one, or the reference server
// started inside this process when none is configured, or nothing when offline.
class ServerConnection {
public:
    // Throws GameSettingsError (a bad or incomplete configuration, e.g. a missing secret). An
    // embedded server that cannot start (a read-only folder, a full disk) is logged once, with
    // the file and the error, and the run is offline.
    ServerConnection(const AppOptions& options, const std::filesystem::path& dataFolder);
    ~ServerConnection();

    bool Online() const { return m_Online; }
    bool Embedded() const { return m_Host != nullptr; }
    // One line for the log: which server, never the secret.
    std::string Describe() const;

private:
    std::unique_ptr<ServerHost> m_Host;
    bool m_Online = false;
};

} // namespace Tesselle::App
