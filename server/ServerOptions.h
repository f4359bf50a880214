#pragma once

#include "server/ServerConfig.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Tesselle::GameServer {

// What a game server is made of.
struct ServerOptions {
    ServerConfig config = ServerConfig::Defaults();
    // The request-signing key shared with the game: 32 ASCII letters and digits.
    std::string secret;
    // The SQLite file, or the address of a PostgreSQL database ("postgresql://...", libpq's form;
    // a password belongs in PGPASSWORD or a password file, not here).
    std::filesystem::path databaseFile;
    // PEM files of the certificate (with its chain) and key to serve HTTPS with; both empty:
    // plain HTTP.
    std::filesystem::path tlsCertFile;
    std::filesystem::path tlsKeyFile;
    // Seconds since 1970 (UTC); the system clock when empty. Tests move it to test days.
    std::function<std::int64_t()> clock;
    // Request threads; 0 picks four per core, at least 64. Every open connection holds one, so
    // this bounds the players served at the same moment; the others wait for a thread.
    std::size_t threads = 0;
};

} // namespace Tesselle::GameServer
