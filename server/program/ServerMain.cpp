// tesselle-server: the reference game server as a program.

#include "server/GameServer.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <pthread.h>

using Tesselle::GameServer::GameServer;
using Tesselle::GameServer::ServerConfig;
using Tesselle::GameServer::ServerOptions;

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// --secret first, then the environment, then the config file. The command line is visible to
// other users of the machine, so the other two are the better places.
std::optional<std::string> FindSecret(const std::string& fromCommandLine, const ServerConfig& config) {
    if (!fromCommandLine.empty()) {
        return fromCommandLine;
    }
    if (const char* fromEnvironment = std::getenv("TESSELLE_SERVER_SECRET");
        fromEnvironment && *fromEnvironment) {
        return std::string(fromEnvironment);
    }
    if (!config.File().secret.empty()) {
        return config.File().secret;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Tesselle game server: the game API over HTTP(S), accounts and money in SQLite or PostgreSQL."};
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string databaseFile;
    std::string configFile;
    std::string secret;
    std::size_t threads = 0;
    std::string tlsCert;
    std::string tlsKey;
    app.add_option("--host", host, "address to listen on")->capture_default_str();
    app.add_option("--port", port, "port to listen on; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", databaseFile,
                   "SQLite database file (created when missing), or a postgresql:// address (the password "
                   "in PGPASSWORD or PGPASSFILE, not here)")
        ->required();
    app.add_option("--config", configFile, "JSON config file; keys it leaves out keep the built-in defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--secret", secret,
                   "request-signing key, 32 letters and digits (else $TESSELLE_SERVER_SECRET, else the "
                   "config's \"secret\")");
    app.add_option("--threads", threads,
                   "request threads, one per open connection (0: four per core, at least 64)")
        ->capture_default_str();
    CLI::Option* certOption =
        app.add_option("--tls-cert", tlsCert, "serve HTTPS with this PEM certificate (and its chain)")
            ->check(CLI::ExistingFile);
    CLI::Option* keyOption =
        app.add_option("--tls-key", tlsKey, "the PEM private key of --tls-cert")->check(CLI::ExistingFile);
    certOption->needs(keyOption);
    keyOption->needs(certOption);
    app.set_version_flag("--version", std::string("tesselle-server ") + TESSELLE_VERSION);
    CLI11_PARSE(app, argc, argv);

    try {
        ServerOptions options;
        options.config = configFile.empty() ? ServerConfig::Defaults() : ServerConfig::FromFile(configFile);
        const std::optional<std::string> found = FindSecret(secret, options.config);
        if (!found) {
            std::cerr
                << "tesselle-server: no secret; give --secret, set TESSELLE_SERVER_SECRET or put \"secret\" "
                   "in the config file\n";
            return ExitUsage;
        }
        if (!GameServer::IsValidSecret(*found)) {
            std::cerr << "tesselle-server: the secret must be 32 ASCII letters and digits\n";
            return ExitUsage;
        }
        options.secret = *found;
        options.databaseFile = databaseFile;
        options.threads = threads;
        options.tlsCertFile = tlsCert;
        options.tlsKeyFile = tlsKey;

        // Signals are taken by sigwait below; the server's threads, started after this, inherit
        // the mask and are never interrupted by them.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        GameServer server(std::move(options));
        const int boundPort = server.Start(host, port);
        std::cout << "listening on " << host << ":" << boundPort << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        Engine::Log::Info(std::string("tesselle-server: stopping on ") +
                          (received == SIGINT ? "SIGINT" : "SIGTERM"));
        server.Stop();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "tesselle-server: " << error.what() << "\n";
        return ExitFailure;
    }
}
