#pragma once

#include "server/AccountEndpoints.h"
#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/GameEndpoints.h"
#include "server/InviteEndpoints.h"
#include "server/RequestVerifier.h"
#include "server/ServerOptions.h"
#include "server/ShopEndpoints.h"
#include "server/WithdrawEndpoints.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
} // namespace httplib

namespace Tesselle::GameServer {

// The reference game server: every endpoint of the game API over HTTP or HTTPS, requests
// verified, answers encoded, accounts and money in SQLite or PostgreSQL.
class GameServer {
public:
    // Opens (or creates) the database. Throws std::invalid_argument for a malformed secret,
    // DatabaseError when the database cannot be opened, std::runtime_error when the TLS
    // certificate or key cannot be loaded.
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The path of the unsigned server-time GET.
    static constexpr const char* TimePath = "/dev/v1/now";
    // GET: 200 while the store answers, 503 when it does not (for load balancers and monitors).
    static constexpr const char* HealthPath = "/healthz";

    // 32 ASCII letters and digits, the form of the game's key.
    static bool IsValidSecret(std::string_view secret);

    // Binds host:port (port 0: a free one) and starts answering on background threads.
    // Returns the port. Throws std::runtime_error when the address cannot be bound.
    int Start(const std::string& host, int port);
    // Stops answering and waits for the requests in progress. Safe to call twice.
    void Stop();

    std::int64_t Now() const;

private:
    void Serve(const std::string& path, const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& reader);
    void ServeTime(httplib::Response& response);
    void ServeHealth(httplib::Response& response);
    ApiReply Answer(const std::string& path, const httplib::Request& request,
                    const httplib::ContentReader& reader, std::int64_t now);
    ApiReply Dispatch(const EndpointTable::Endpoint& endpoint, const FormFields& fields, std::int64_t now);

    ServerOptions m_Options;
    Database m_Db;
    RequestVerifier m_Verifier;
    EndpointTable m_Endpoints;
    AccountEndpoints m_AccountEndpoints;
    GameEndpoints m_GameEndpoints;
    ShopEndpoints m_ShopEndpoints;
    WithdrawEndpoints m_WithdrawEndpoints;
    InviteEndpoints m_InviteEndpoints;
    std::unique_ptr<httplib::Server> m_Http;
    std::thread m_Listener;
    std::atomic<int> m_ListenFd{-1};
    std::atomic<bool> m_ListenerEnded{false};
};

} // namespace Tesselle::GameServer
