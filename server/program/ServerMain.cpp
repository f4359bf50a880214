// tesselle-server: the reference game server as a program.

#include "server/Database.h"
#include "server/GameServer.h"
#include "server/GiftCards.h"
#include "server/Money.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <pthread.h>

using Tesselle::GameServer::Connection;
using Tesselle::GameServer::Database;
using Tesselle::GameServer::GameServer;
using Tesselle::GameServer::GiftCardOrder;
using Tesselle::GameServer::GiftCards;
using Tesselle::GameServer::ServerConfig;
using Tesselle::GameServer::ServerOptions;

namespace {

// A missing or malformed secret ends with ExitUsage. A card that can't be issued and an exception
// caught in main end with ExitFailure. Errors found while parsing the command line carry CLI11's
// own exit codes instead.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// --secret first, then the environment, then the config file. The command line is visible to
// other users of the machine, so the other two are the better places.
std::optional<std::string> FindSecret(const std::string& fromCommandLine, const ServerConfig& config) {
    // Empty stands for "not given", so `--secret ""` also moves on to the next source.
    if (!fromCommandLine.empty()) {
        return fromCommandLine;
    }
    // getenv gives null for an unset variable. One that is set but empty counts as unset too, so
    // it doesn't hide the config file's secret.
    if (const char* fromEnvironment = std::getenv("TESSELLE_SERVER_SECRET");
        fromEnvironment && *fromEnvironment) {
        return std::string(fromEnvironment);
    }
    if (!config.File().secret.empty()) {
        return config.File().secret;
    }
    // Only presence is decided here. Serve checks the form afterwards, so the same rule holds
    // whichever source supplied the secret.
    return std::nullopt;
}

// Takes seconds since the Unix epoch: 0 becomes 1970-01-01T00:00:00Z. With a four-digit year that
// is 20 characters and the ending null, well within the 32 of the buffer.
std::string UtcTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // The reentrant form fills our own struct, where gmtime would return a static one shared by
    // the whole process.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The operator's desk: lists the ordered cards, one a line, tab-separated.
int ListCards(const std::string& databaseFile, bool pendingOnly) {
    Database database(databaseFile, 1);
    // The rows are collected inside Read and printed after it has returned, so slow output doesn't
    // hold up the database callback.
    const std::vector<GiftCardOrder> orders =
        database.Read([&](Connection& connection) { return GiftCards::List(connection, pendingOnly); });
    // The header's columns must stay in the order of the fields written below, as scripts may
    // split the lines on tabs.
    std::cout << "id\tstatus\tordered\tvalue\taccount\tname\temail\tclaim_code\n";
    for (const GiftCardOrder& order : orders) {
        std::cout << order.id << '\t' << (order.issued ? "issued" : "pending") << '\t'
                  << UtcTime(order.orderedAt) << '\t'
                  << Tesselle::GameServer::Money::ToFloat(order.valueCents) << '\t' << order.accountId << '\t'
                  << order.name << '\t' << order.email << '\t' << order.claimCode << '\n';
    }
    return EXIT_SUCCESS;
}

// An empty `code` means --code was not given. It is passed on as it is, and the code that gets
// printed is the one Issue returns, which the operator couldn't know otherwise.
int IssueCard(const std::string& databaseFile, std::int64_t id, const std::string& code) {
    Database database(databaseFile, 1);
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::optional<std::string> issued =
        database.Write([&](Connection& connection) { return GiftCards::Issue(connection, id, code, now); });
    // No value means nothing was issued under this id. The message goes to standard error, which
    // leaves standard output for the success line alone.
    if (!issued) {
        std::cerr << "tesselle-server: no pending gift card " << id << "\n";
        return ExitFailure;
    }
    std::cout << "issued card " << id << ": " << *issued << "\n";
    return EXIT_SUCCESS;
}

// What the command line says.
struct CommandLine {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string databaseFile;
    std::string configFile;
    std::string secret;
    std::size_t threads = 0;
    std::string tlsCert;
    std::string tlsKey;
    bool pendingOnly = false;
    std::int64_t cardId = 0;
    std::string claimCode;
    // The CLI::App owns both subcommands, so these pointers are valid only while it lives.
    // DeclareOptions sets them before main looks at them.
    CLI::App* cards = nullptr;
    CLI::App* issueCard = nullptr;
};

// CLI11 keeps references to the fields of `line` and writes to them during the parse, so `line`
// must stay alive and in place until then. The defaults shown in the help are the values the
// fields hold at this moment.
void DeclareOptions(CLI::App& app, CommandLine& line) {
    app.add_option("--host", line.host, "address to listen on")->capture_default_str();
    app.add_option("--port", line.port, "port to listen on; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    // Required on the main app, so listing and issuing cards need it as much as serving does.
    app.add_option("--db", line.databaseFile,
                   "SQLite database file (created when missing), or a postgresql:// address (the password "
                   "in PGPASSWORD or PGPASSFILE, not here)")
        ->required();
    app.add_option("--config", line.configFile,
                   "JSON config file; keys it leaves out keep the built-in defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--secret", line.secret,
                   "request-signing key, 32 letters and digits (else $TESSELLE_SERVER_SECRET, else the "
                   "config's \"secret\")");
    app.add_option("--threads", line.threads,
                   "request threads, one per open connection (0: four per core, at least 64)")
        ->capture_default_str();
    CLI::Option* certOption =
        app.add_option("--tls-cert", line.tlsCert, "serve HTTPS with this PEM certificate (and its chain)")
            ->check(CLI::ExistingFile);
    CLI::Option* keyOption = app.add_option("--tls-key", line.tlsKey, "the PEM private key of --tls-cert")
                                 ->check(CLI::ExistingFile);
    // Each option needs the other, so Serve gets either both TLS paths or neither.
    certOption->needs(keyOption);
    keyOption->needs(certOption);
    line.cards = app.add_subcommand("cards", "list the ordered gift cards, oldest first, and stop");
    line.cards->add_flag("--pending", line.pendingOnly, "only the cards not issued yet");
    line.issueCard = app.add_subcommand(
        "issue-card", "issue one pending gift card by hand (with the card provider's code) and stop");
    line.issueCard->add_option("--id", line.cardId, "the card's id, as `cards` lists it")->required();
    line.issueCard->add_option("--code", line.claimCode,
                               "its claim code, at most 64 characters (else one of our own)");
    // At most one subcommand. With none, main goes on to Serve.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", std::string("tesselle-server ") + TESSELLE_VERSION);
}

// Serves until SIGINT or SIGTERM.
int Serve(const CommandLine& line) {
    ServerOptions options;
    // The config has to be loaded before the secret is looked for, because its "secret" is the
    // last place FindSecret tries.
    options.config =
        line.configFile.empty() ? ServerConfig::Defaults() : ServerConfig::FromFile(line.configFile);
    const std::optional<std::string> found = FindSecret(line.secret, options.config);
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
    options.databaseFile = line.databaseFile;
    options.threads = line.threads;
    options.tlsCertFile = line.tlsCert;
    options.tlsKeyFile = line.tlsKey;

    // Signals are taken by sigwait below; the server's threads, started after this, inherit
    // the mask and are never interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs these signals blocked: left unblocked, a SIGTERM would end the process by its
    // default action and Stop would never run. Keep this ahead of anything that starts a thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // `options` is moved from here and must not be read afterwards.
    GameServer server(std::move(options));
    // Start returns the port in use, so with `--port 0` the line below names the port that was
    // picked.
    const int boundPort = server.Start(line.host, line.port);
    // std::endl flushes, so a parent process reading a pipe sees the line at once, although this
    // thread is about to block.
    std::cout << "listening on " << line.host << ":" << boundPort << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    Engine::Log::Info(std::string("tesselle-server: stopping on ") +
                      (received == SIGINT ? "SIGINT" : "SIGTERM"));
    // Runs on the main thread after sigwait has returned, not in a signal handler, so it isn't
    // bound to async-signal-safe calls.
    server.Stop();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Tesselle game server: the game API over HTTP(S), accounts and money in SQLite or PostgreSQL."};
    CommandLine line;
    DeclareOptions(app, line);
    // The macro returns from main on a bad command line and also after --help or --version, so the
    // code below sees only a complete parse.
    CLI11_PARSE(app, argc, argv);

    try {
        // An App converts to true when its subcommand was given on the command line.
        if (*line.cards) {
            return ListCards(line.databaseFile, line.pendingOnly);
        }
        if (*line.issueCard) {
            return IssueCard(line.databaseFile, line.cardId, line.claimCode);
        }
        return Serve(line);
    } catch (const std::exception& error) {
        std::cerr << "tesselle-server: " << error.what() << "\n";
        return ExitFailure;
    }
}
