/*
 * Runs the HTTP side of the game server: it sets up routes and threads, starts and stops the
 * listener, and carries each request from raw body to encoded answer. A POST passes through Serve,
 * which times, logs and encodes; Answer, which limits, parses and verifies the body and guards
 * against replays; and Dispatch, which finds the account and calls the endpoint's handler.
 * Refusals travel back as replies with a code, while other failures travel as exceptions up to
 * Serve. The endpoints must be registered before the routes are built from their table.
 */
#include "server/GameServer.h"

#include "server/Accounts.h"
#include "server/FieldError.h"
#include "server/ResponseEncoder.h"

#include "engine/core/Log.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Tesselle::GameServer {

namespace {

// The kernel default is fine; the 5 baked into the HTTP library drops connections in bursts.
constexpr int ListenBacklog = 512;
// A connection is closed after this many requests, so a busy client gives its thread back from
// time to time.
constexpr std::size_t KeepAliveRequests = 100;
// Every open connection holds a request thread, idle or not: idle ones are let go soon.
constexpr time_t KeepAliveSeconds = 2;

// 0 selects the default of four threads per core, but at least 64: 8 cores give 64, 32 cores give
// 128. The inner max covers hardware_concurrency returning 0 when the count is unknown.
std::size_t ThreadCount(std::size_t requested) {
    if (requested > 0) {
        return requested;
    }
    return std::max<std::size_t>(64, 4 * std::max(1u, std::thread::hardware_concurrency()));
}

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerOptions& options) {
    if (options.tlsCertFile.empty() && options.tlsKeyFile.empty()) {
        return std::make_unique<httplib::Server>();
    }
    auto server =
        std::make_unique<httplib::SSLServer>(options.tlsCertFile.c_str(), options.tlsKeyFile.c_str());
    // Plain HTTP is chosen only when both paths are empty. With just one of them given, loading
    // fails here and the server refuses to start instead of falling back to plain HTTP.
    if (!server->is_valid()) {
        throw std::runtime_error("cannot serve HTTPS with the certificate " + options.tlsCertFile.string() +
                                 " and the key " + options.tlsKeyFile.string() +
                                 ": unreadable, not PEM, or not a pair");
    }
    return server;
}

std::string Milliseconds(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", std::chrono::duration<double, std::milli>(elapsed).count());
    return text;
}

} // namespace

bool GameServer::IsValidSecret(std::string_view secret) {
    // The ranges are spelled out because std::isalnum depends on the locale.
    return secret.size() == 32 && std::all_of(secret.begin(), secret.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

// The connection pool is given the same size as the request thread pool, through the same
// ThreadCount.
GameServer::GameServer(ServerOptions options)
    : m_Options(std::move(options)), m_Db(m_Options.databaseFile.string(), ThreadCount(m_Options.threads)),
      m_Verifier(m_Options.config, m_Options.secret, m_Db), m_AccountEndpoints(m_Options.config, m_Db),
      m_GameEndpoints(m_Options.config, m_Db), m_ShopEndpoints(m_Options.config, m_Db),
      m_WithdrawEndpoints(m_Options.config, m_Db), m_InviteEndpoints(m_Options.config, m_Db),
      m_Http(MakeHttpServer(m_Options)) {
    if (!IsValidSecret(m_Options.secret)) {
        throw std::invalid_argument("the secret must be 32 ASCII letters and digits");
    }
    // Registration has to come before the loop below: a path added to the table later would get no
    // route.
    m_AccountEndpoints.Register(m_Endpoints);
    m_GameEndpoints.Register(m_Endpoints);
    m_ShopEndpoints.Register(m_Endpoints);
    m_WithdrawEndpoints.Register(m_Endpoints);
    m_InviteEndpoints.Register(m_Endpoints);

    for (const std::string& path : m_Endpoints.Paths()) {
        // This form of Post hands over a reader and leaves the body unread, which lets Answer
        // apply its own limit. The path is captured by value because the loop's list is gone when
        // requests arrive.
        m_Http->Post(path, [this, path](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& reader) {
            Serve(path, request, response, reader);
        });
    }
    m_Http->Get(TimePath,
                [this](const httplib::Request&, httplib::Response& response) { ServeTime(response); });
    m_Http->Get(HealthPath,
                [this](const httplib::Request&, httplib::Response& response) { ServeHealth(response); });

    const std::size_t threads = ThreadCount(m_Options.threads);
    // The HTTP library takes ownership of the pool returned here and deletes it when listening
    // ends.
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_Http->set_keep_alive_max_count(KeepAliveRequests);
    m_Http->set_keep_alive_timeout(KeepAliveSeconds);
    // Answers are small: without this, Nagle's algorithm and delayed acknowledgements add tens
    // of milliseconds to every answer on a kept-alive connection.
    m_Http->set_tcp_nodelay(true);
    // A custom callback replaces the library's own, so its defaults are applied first. The
    // descriptor is kept for the second listen call in Start.
    m_Http->set_socket_options([this](int fd) {
        httplib::default_socket_options(fd);
        m_ListenFd = fd;
    });
}

GameServer::~GameServer() {
    Stop();
}

std::int64_t GameServer::Now() const {
    return m_Options.clock ? m_Options.clock() : SystemNow();
}

// Returns the port in use once the server accepts connections. Port 0 lets the system pick a free
// one.
int GameServer::Start(const std::string& host, int port) {
    if (m_Listener.joinable()) {
        throw std::logic_error("the game server is already started");
    }
    const int bound =
        port == 0 ? m_Http->bind_to_any_port(host) : (m_Http->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    // The socket already listens after the bind; calling listen again only changes its backlog.
    // Failure is therefore a warning, not an error.
    if (::listen(m_ListenFd, ListenBacklog) != 0) {
        Engine::Log::Warning("game server: cannot widen the listen backlog; bursts of connections may stall");
    }
    // Cleared before the thread exists, so it cannot overwrite the signal of a listener that ends
    // at once.
    m_ListenerEnded = false;
    m_Listener = std::thread([this] {
        m_Http->listen_after_bind();
        m_ListenerEnded = true;
    });
    // stop() only reaches a server that is already running.
    while (!m_Http->is_running()) {
        // Without this check a listener that failed immediately would keep the loop waiting
        // forever. Joining before the throw leaves m_Listener ready for another Start or for
        // destruction.
        if (m_ListenerEnded) {
            m_Listener.join();
            throw std::runtime_error("the game server stopped as it started on " + host + ":" +
                                     std::to_string(bound));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void GameServer::Stop() {
    // After a join the thread is no longer joinable, so a second call, such as the destructor's,
    // does nothing.
    if (m_Listener.joinable()) {
        m_Http->stop();
        m_Listener.join();
    }
}

void GameServer::Serve(const std::string& path, const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& reader) {
    const auto started = std::chrono::steady_clock::now();
    // The clock is read once per request, so verification, handler and encoded answer agree on the
    // time even when a day ends in between.
    const std::int64_t now = Now();
    std::string code;
    try {
        const ApiReply reply = Answer(path, request, reader, now);
        // Refusals take this path too: their code is inside the encoded text, and the HTTP status
        // is left alone.
        response.set_content(ResponseEncoder::Encode(reply, now), "text/plain; charset=utf-8");
        code = std::to_string(static_cast<int>(reply.code));
    } catch (const std::exception& error) {
        // The exception text goes to the log only; the client just sees status 500.
        Engine::Log::Error("game server: " + path + " failed: " + error.what());
        response.status = 500;
        code = "http 500";
    }
    // One line per request; never the fields, which hold the login token.
    Engine::Log::Info("POST " + path + " " + code + " " +
                      Milliseconds(std::chrono::steady_clock::now() - started));
}

ApiReply GameServer::Answer(const std::string& path, const httplib::Request& request,
                            const httplib::ContentReader& reader, std::int64_t now) {
    const auto maxBody = static_cast<std::size_t>(m_Options.config.File().request.max_body_bytes);
    const std::string tooLarge = "request body is larger than " + std::to_string(maxBody) + " bytes";
    // An early refusal by the declared size. A chunked body declares none and reads as 0, so the
    // bytes are counted again below.
    if (request.get_header_value<std::uint64_t>("Content-Length") > maxBody) {
        return ApiReply::Fail(Protocol::ResultCode::Forbidden, tooLarge);
    }
    // Read here rather than by the HTTP library, whose form limit is fixed at 8 KiB.
    std::string body;
    bool overflow = false;
    reader([&](const char* data, std::size_t length) {
        // The chunk that would pass the limit is not stored, and returning false stops the reader.
        // With a limit of 100 and 90 bytes read, 10 more fit and 11 do not.
        overflow = body.size() + length > maxBody;
        if (!overflow) {
            body.append(data, length);
        }
        return !overflow;
    });
    if (overflow) {
        return ApiReply::Fail(Protocol::ResultCode::Forbidden, tooLarge);
    }
    const std::optional<FormFields> fields = FormFields::Parse(body);
    if (!fields) {
        return ApiReply::Fail(Protocol::ResultCode::Forbidden, "a field name occurs twice");
    }
    if (const std::optional<std::string> refusal = m_Verifier.Refusal(*fields, now)) {
        return ApiReply::Fail(Protocol::ResultCode::Forbidden, *refusal);
    }
    // Find cannot return null here, because the routes were made from this table's own paths.
    const EndpointTable::Endpoint& endpoint = *m_Endpoints.Find(path);
    if (endpoint.effect == Effect::ReadOnly) {
        return Dispatch(endpoint, *fields, now);
    }
    // Reserved before the handler runs, so a copy arriving while the first is still being worked
    // on is refused as well.
    if (!m_Verifier.ReserveOnce(*fields, path, now)) {
        return ApiReply::Fail(Protocol::ResultCode::Forbidden, "replayed request");
    }
    // Only a request that took effect keeps its place in the replay guard.
    ApiReply reply;
    try {
        reply = Dispatch(endpoint, *fields, now);
    } catch (...) {
        // An exception gives the place up too, then goes on to Serve, so the same request may be
        // sent again.
        m_Verifier.Release(*fields, path);
        throw;
    }
    if (reply.code != Protocol::ResultCode::Success) {
        m_Verifier.Release(*fields, path);
    }
    return reply;
}

ApiReply GameServer::Dispatch(const EndpointTable::Endpoint& endpoint, const FormFields& fields,
                              std::int64_t now) {
    // Stays 0 for endpoints that need no login.
    std::int64_t accountId = 0;
    if (endpoint.login == Login::Required) {
        const std::string* token = fields.Find("token");
        std::optional<std::int64_t> account;
        if (token && !token->empty()) {
            account =
                m_Db.Read([&](Connection& connection) { return Accounts::FindByToken(connection, *token); });
        }
        if (!account) {
            return ApiReply::Fail(Protocol::ResultCode::LoginInvalid, "login is not valid");
        }
        accountId = *account;
    }
    // A FieldError becomes an ordinary reply, which makes Answer release the reservation. If it
    // was thrown inside a transaction, that has been rolled back by now.
    try {
        return endpoint.handler(ApiRequest{fields, now, accountId});
    } catch (const FieldError& error) {
        return ApiReply::Fail(Protocol::ResultCode::InvalidField, error.what());
    }
}

void GameServer::ServeTime(httplib::Response& response) {
    const std::int64_t now = Now();
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
    // The reentrant form is needed because request threads run in parallel.
    localtime_r(&seconds, &local);
    // localTime: the server's offset from UTC in hours; the game does not read it.
    nlohmann::ordered_json answer;
    answer["CurrentTime"] = now;
    // An offset of 19800 seconds gives 5.5.
    answer["localTime"] = Engine::Json::ShortestFloat(static_cast<float>(local.tm_gmtoff) / 3600.0f);
    response.set_content(answer.dump(), "application/json");
    Engine::Log::Info(std::string("GET ") + TimePath);
}

// Runs a real query, so 200 means the store answers as well as the HTTP server. Only failures are
// logged.
void GameServer::ServeHealth(httplib::Response& response) {
    const bool reachable = m_Db.IsReachable();
    response.status = reachable ? 200 : 503;
    response.set_content(reachable ? "ok\n" : "the store does not answer\n", "text/plain");
    if (!reachable) {
        Engine::Log::Warning(std::string("GET ") + HealthPath + " 503: the store does not answer");
    }
}

} // namespace Tesselle::GameServer
