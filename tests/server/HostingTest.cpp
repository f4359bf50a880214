/*
 * Runs the game server in three settings and talks to it over loopback HTTP: embedded in the test
 * process through ServerHost, as a separate program started with posix_spawn, and as a bare
 * GameServer whose database is taken away. The program tests share one path: Start launches the
 * binary, ReadLine waits for its listening line, the port goes to a signing TestClient, a signal
 * asks for the stop, ReadAll drains stderr, and Wait collects the exit code. Starts on the same
 * folder or database share the accounts and the replay guard, so devices and timestamps are chosen
 * to keep one login from repeating another.
 */
#include "server/Connection.h"
#include "server/ServerHost.h"
#include "tests/server/ServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <latch>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program; Start copies the inherited
// environment from it.
extern char** environ;

namespace Tesselle::GameServer::Testing {
namespace {

// Wall-clock seconds since the epoch as decimal text, which the clients' clock lambdas parse back
// with stoll. A spawned server runs in its own process, where a clock held by the test could not
// reach it, so both sides go by system time.
std::string CurrentTime() {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

int PortOf(const std::string& baseUrl) {
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

// The port of a "listening on 127.0.0.1:PORT" line, or 0 when the line has another shape.
int PortOfListeningLine(const std::string& line) {
    const std::string prefix = "listening on 127.0.0.1:";
    const std::string digits = line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : "";
    // all_of is true for an empty range, so emptiness needs its own test. Five digits are enough
    // for 65535 and keep stoi clear of overflow.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
        return 0;
    }
    return std::stoi(digits);
}

// A loopback TCP connection to `port`; -1 when it is refused.
int ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Closed here because the draining test calls this in a loop until it fails; on success
        // the descriptor belongs to the caller.
        close(fd);
        return -1;
    }
    return fd;
}

// Only the nine permission bits are kept, so the result compares directly with 0600 or 0700,
// without the file type. The struct starts zeroed, and 0 equals none of the modes expected in
// these tests.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(ServerHostTest, EmbeddedServerKeepsOneOwnerOnlySecretPerFolder) {
    TempFolder folder;
    std::string secret;
    {
        // The inner block ends this host's life before the second one is started on the same
        // folder; only the secret is carried out of it.
        const auto host = ServerHost::StartEmbedded(folder.Path() / "data");
        secret = host->Secret();
        EXPECT_TRUE(GameServer::IsValidSecret(secret));
        EXPECT_EQ(host->BaseUrl().rfind("http://127.0.0.1:", 0), 0u);
        EXPECT_EQ(host->TimeUrl(), host->BaseUrl() + "/dev/v1/now");
        EXPECT_EQ(host->PackageName(), "com.tesselle.game");
        EXPECT_EQ(ModeOf(folder.Path() / "data" / "server-secret"), 0600u);

        // The game would now sign with that secret.
        TestClient client(PortOf(host->BaseUrl()), secret, [] { return std::stoll(CurrentTime()); });
        const auto login = client.Post("/v1/user/login", {{"device_id", "embedded-device"}});
        EXPECT_EQ(login["code"], 0);
        // A plain client without a signature: the time endpoint has to answer before a caller can
        // sign anything.
        httplib::Client http("127.0.0.1", PortOf(host->BaseUrl()));
        EXPECT_EQ(http.Get("/dev/v1/now")->status, 200);
    }
    // Same folder, same secret, same accounts; a file others could read is narrowed.
    chmod((folder.Path() / "data" / "server-secret").c_str(), 0644);
    const auto again = ServerHost::StartEmbedded(folder.Path() / "data");
    EXPECT_EQ(again->Secret(), secret);
    EXPECT_EQ(ModeOf(folder.Path() / "data" / "server-secret"), 0600u);
    // One second ahead of the real clock, so this login has a later timestamp than the first one
    // for the same device even when both fall in the same second. An identical signed login would
    // count as a replay.
    TestClient client(PortOf(again->BaseUrl()), secret, [] { return std::stoll(CurrentTime()) + 1; });
    EXPECT_EQ(client.Post("/v1/user/login", {{"device_id", "embedded-device"}})["data"]["name"], "Player1");
}

TEST(ServerHostTest, AConfigFileBesideTheEmbeddedStoreChangesOnlyTheKeysItNames) {
    TempFolder folder;
    // Writing a file does not create its folder, so the folder has to exist before the server
    // would make it.
    std::filesystem::create_directories(folder.Path() / "data");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // config is complete before StartEmbedded runs.
    std::ofstream(folder.Path() / "data" / "config.json") << R"({"new_account": {"start_cash": 12.5}})";
    const auto host = ServerHost::StartEmbedded(folder.Path() / "data");
    TestClient client(PortOf(host->BaseUrl()), host->Secret(), [] { return std::stoll(CurrentTime()); });
    const auto login = client.Post("/v1/user/login", {{"device_id", "tuned-device"}});
    ASSERT_EQ(login["code"], 0);
    EXPECT_EQ(login["data"]["cash"], 12.5) << "the welcome balance is the new account's first cash";
    EXPECT_EQ(login["data"]["name"], "Player1") << "the other new-account rules keep their defaults";
}

// The embedded server starts afresh with every game start: a signed slot win or level pass
// captured before must not pay again after it.
TEST(ServerHostTest, SignedWritesReplayedAfterARestartAreRefused) {
    TempFolder folder;
    std::string token, slotWin, levelPass;
    double cash = 0;
    {
        const auto host = ServerHost::StartEmbedded(folder.Path() / "data");
        TestClient client(PortOf(host->BaseUrl()), host->Secret(), [] { return std::stoll(CurrentTime()); });
        token = client.Post("/v1/user/login", {{"device_id", "restarted-device"}})["data"]["token"];
        // Both writes are signed once and kept as encoded text. Post would sign afresh, while
        // PostBody can send exactly these bytes again after the restart.
        slotWin = TestClient::Encode(client.SignedForm({{"reward", "5"}}, token));
        levelPass = TestClient::Encode(client.SignedForm({{"type", "0"}}, token));
        ASSERT_EQ(client.PostBody("/v1/slot/reward", slotWin)["code"], 0);
        ASSERT_EQ(client.PostBody("/v1/game/pass", levelPass)["code"], 0);
        // Taken after both writes have paid, so the last check would notice a second payment from
        // either of them.
        cash = client.Post("/v1/info", {}, token)["data"]["user_info"]["cash"];
    }
    const auto again = ServerHost::StartEmbedded(folder.Path() / "data");
    TestClient client(PortOf(again->BaseUrl()), again->Secret(),
                      [] { return std::stoll(CurrentTime()) + 1; });
    for (const auto& [path, body] :
         {std::pair{"/v1/slot/reward", slotWin}, std::pair{"/v1/game/pass", levelPass}}) {
        const auto replayed = client.PostBody(path, body);
        EXPECT_EQ(replayed["code"], 400) << path;
        EXPECT_EQ(replayed["msg"], "replayed request") << path;
    }
    // The token from before the restart still opens the account here, so the unchanged balance is
    // read from the same stored account and not from a new one.
    EXPECT_EQ(client.Post("/v1/info", {}, token)["data"]["user_info"]["cash"], cash);
}

// Whatever the umask, the embedded server's folder and files are the owner's only, and a
// folder or database made looser before is narrowed.
TEST(ServerHostTest, FolderAndFilesAreOwnerOnlyUnderUmaskZero) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    // With a mask of zero nothing is stripped from the modes a file is created with, so the
    // owner-only result must come from the server's own code. The mask belongs to the whole
    // process and is put back below, after the second start.
    const mode_t previous = umask(0);
    {
        const auto host = ServerHost::StartEmbedded(data);
        TestClient client(PortOf(host->BaseUrl()), host->Secret(), [] { return std::stoll(CurrentTime()); });
        ASSERT_EQ(client.Post("/v1/user/login", {{"device_id", "umask-device"}})["code"], 0);
        EXPECT_EQ(ModeOf(data), 0700u);
        // Checked while the host is still running: SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        for (const char* name : {"server.db", "server.db-wal", "server.db-shm", "server-secret"}) {
            ASSERT_TRUE(std::filesystem::exists(data / name)) << name;
            EXPECT_EQ(ModeOf(data / name), 0600u) << name;
        }
    }
    chmod(data.c_str(), 0755);
    chmod((data / "server.db").c_str(), 0644);
    const auto again = ServerHost::StartEmbedded(data);
    umask(previous);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "server.db"), 0600u);
}

TEST(ServerHostTest, DamagedSecretFileIsReplaced) {
    TempFolder folder;
    const auto file = folder.Path() / "server-secret";
    std::ofstream(file) << "short";
    // The mode is already right, so the content alone is the reason for the replacement.
    chmod(file.c_str(), 0600);
    const std::string secret = ServerHost::LoadOrCreateSecret(file);
    EXPECT_TRUE(GameServer::IsValidSecret(secret));
    // The second call must return the same value, which shows that the new secret was written to
    // the file and not just handed back.
    EXPECT_EQ(ServerHost::LoadOrCreateSecret(file), secret);
}

// The real program, started as the operator would.
class ServerProgramTest : public ::testing::Test {
protected:
    // One started process with the read ends of its stdout and stderr pipes. The descriptors stay
    // open until Wait closes them, so each Run is to be waited for once.
    struct Run {
        pid_t pid = -1;
        int out = -1;
        int err = -1;
    };

    // Launches the server binary with `args` and returns at once, before the server is ready;
    // reading the listening line is what waits for that. Entries in `env` are added to the
    // inherited environment.
    Run Start(std::vector<std::string> args, const std::vector<std::string>& env) {
        // By convention argv[0] is the program, and posix_spawn below takes it as the path to run,
        // without a PATH search.
        args.insert(args.begin(), TESSELLE_SERVER_PROGRAM);
        int outPipe[2], errPipe[2];
        EXPECT_EQ(pipe(outPipe), 0);
        EXPECT_EQ(pipe(errPipe), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        std::vector<char*> argv, envp;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        for (char** e = environ; *e; ++e) {
            // A secret set in the shell that runs the tests is dropped, so the server sees one
            // only if `env` gives it. The cases that expect no secret, or the one from the config,
            // depend on this.
            if (std::string(*e).rfind("TESSELLE_SERVER_SECRET=", 0) != 0) {
                environment.emplace_back(*e);
            }
        }
        // Pointers are taken only once the vector has stopped growing, since a reallocation would
        // move the strings and leave them dangling. Both arrays end with a null pointer, as
        // posix_spawn requires.
        for (auto& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        Run run;
        EXPECT_EQ(posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copies of the write ends; otherwise the pipes would never
        // reach end of file and ReadAll would block after the server has exited.
        close(outPipe[1]);
        close(errPipe[1]);
        run.out = outPipe[0];
        run.err = errPipe[0];
        return run;
    }

    // Blocks until a newline or end of file. Reading one byte at a time leaves whatever follows
    // the line in the pipe for a later read. A server that dies early gives an empty or partial
    // line, which PortOfListeningLine turns into 0.
    static std::string ReadLine(int fd) {
        std::string line;
        char c = 0;
        while (read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    // Reads until end of file or an error. On a server's pipe that means until the write end is
    // closed, normally at its exit, so the call also waits for the shutdown; on a socket it reads
    // until the peer closes.
    static std::string ReadAll(int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    // Callers drain stderr first, because a process blocked on a full pipe would never exit and
    // waitpid would hang. Death by a signal is reported as 128 plus its number, as shells do: an
    // unhandled SIGTERM (15) gives 143, never the 0 of an orderly stop.
    static int Wait(const Run& run) {
        int status = 0;
        waitpid(run.pid, &status, 0);
        close(run.out);
        close(run.err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    TempFolder m_Folder;
    // Must stay below m_Folder: members are initialised in declaration order and this one uses the
    // folder's path. Each Start in a test that passes it opens the same database.
    std::string m_Db = (m_Folder.Path() / "server.db").string();
};

TEST_F(ServerProgramTest, ListensOnAFreePortAndStopsCleanlyOnSignals) {
    for (const int stopSignal : {SIGTERM, SIGINT}) {
        // Port 0 lets the system choose a free port, so the number is known only from the line the
        // server prints.
        const Run run = Start({"--host", "127.0.0.1", "--port", "0", "--db", m_Db},
                              {"TESSELLE_SERVER_SECRET=ProgramSecret0123456789abcdefghi"});
        const std::string first = ReadLine(run.out);
        const int port = PortOfListeningLine(first);
        ASSERT_GT(port, 0) << first;
        TestClient client(port, "ProgramSecret0123456789abcdefghi", [] { return std::stoll(CurrentTime()); });
        // A device per round: the replay guard is kept in the database, across restarts.
        const auto login =
            client.Post("/v1/user/login", {{"device_id", "program-device-" + std::to_string(stopSignal)}});
        EXPECT_EQ(login["code"], 0);
        kill(run.pid, stopSignal);
        // Returns only when the server has closed stderr, so the checks below see the whole log,
        // including what was written during the shutdown.
        const std::string log = ReadAll(run.err);
        EXPECT_EQ(Wait(run), 0) << log;
        // The access log has the request, and never the token.
        EXPECT_NE(log.find("POST /v1/user/login 0"), std::string::npos) << log;
        EXPECT_EQ(log.find(login["data"]["token"].get<std::string>()), std::string::npos) << log;
    }
}

TEST_F(ServerProgramTest, SigtermLetsTheRequestInFlightFinishAndRefusesNewConnections) {
    const std::string secret = "ProgramSecret0123456789abcdefghi";
    const Run run = Start({"--port", "0", "--db", m_Db}, {"TESSELLE_SERVER_SECRET=" + secret});
    const int port = PortOfListeningLine(ReadLine(run.out));
    ASSERT_GT(port, 0);
    TestClient client(port, secret, [] { return std::stoll(CurrentTime()); });
    const std::string body = TestClient::Encode(client.SignedForm({{"device_id", "draining-device"}}, ""));
    // The request is written by hand so it can be cut in two. Content-Length announces the full
    // body, which keeps the server waiting after the first half, and "Connection: close" ends the
    // connection after the answer, so ReadAll can read to end of file.
    const std::string head = "POST /v1/user/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    // The request is in flight: its headers and half its body are in, the rest comes later.
    const int inFlight = ConnectTo(port);
    ASSERT_GE(inFlight, 0);
    const std::string firstPart = head + body.substr(0, body.size() / 2);
    ASSERT_EQ(write(inFlight, firstPart.data(), firstPart.size()), static_cast<ssize_t>(firstPart.size()));
    // Gives the server time to accept the connection and start reading; the signal is meant to
    // arrive in the middle of a request.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    kill(run.pid, SIGTERM);
    int refused = -1;
    // The signal takes effect asynchronously, so connecting is retried up to 100 times, 10 ms
    // apart, about a second in all. The first refusal leaves -1 in `refused`; if every attempt is
    // accepted, it keeps the last descriptor number and the check below fails.
    for (int attempt = 0; attempt < 100 && (refused = ConnectTo(port)) >= 0; ++attempt) {
        close(refused);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(refused, 0) << "new connections are still accepted while draining";

    const std::string rest = body.substr(body.size() / 2);
    ASSERT_EQ(write(inFlight, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    const std::string answer = ReadAll(inFlight);
    close(inFlight);
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    // The JSON starts after the blank line that ends the headers; 4 is the length of that
    // separator.
    EXPECT_EQ(TestClient::Decode(answer.substr(answer.find("\r\n\r\n") + 4))["code"], 0);
    ReadAll(run.err);
    EXPECT_EQ(Wait(run), 0);
}

// Three server processes behind one PostgreSQL database, as behind a load balancer.
TEST_F(ServerProgramTest, ThreeServersOnOneDatabasePayOnceAndShareTheReplayGuard) {
    if (const std::optional<std::string> missing = TestStore::PostgresMissing()) {
        GTEST_SKIP() << "PostgreSQL: " << *missing;
    }
    const TestStore store(StoreKind::Postgres);
    const std::string secret = "ProgramSecret0123456789abcdefghi";
    std::vector<Run> runs;
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        // All three processes get the same store and the same secret, so a form signed once is
        // valid at any of them.
        runs.push_back(Start({"--port", "0", "--threads", "32", "--db", store.Location()},
                             {"TESSELLE_SERVER_SECRET=" + secret}));
        ports.push_back(PortOfListeningLine(ReadLine(runs.back().out)));
        ASSERT_GT(ports.back(), 0);
    }
    const auto now = [] { return std::stoll(CurrentTime()); };

    constexpr int Rounds = 20;
    constexpr int Copies = 100;
    constexpr int Distinct = 50;
    for (int round = 0; round < Rounds; ++round) {
        // The server that does the setup changes with the round, while the withdrawals go to all
        // three, so the token, the cash and the binding must be visible through the shared
        // database.
        TestClient setup(ports[round % 3], secret, now);
        const std::string device = "multi-" + std::to_string(round);
        const std::string token = setup.Post("/v1/user/login", {{"device_id", device}})["data"]["token"];
        ASSERT_EQ(setup.Post("/v1/game/pass", {{"type", "0"}}, token)["code"], 0);
        ASSERT_EQ(setup.Post("/v1/user/alipay/bind", {{"auth_code", "auth-" + device}}, token)["code"], 0);
        // The same signed withdrawal many times, and others signed apart (an extra field the
        // server ignores), all at once and spread over the three servers.
        const std::string copy = TestClient::Encode(setup.SignedForm({{"id", "1"}}, token));
        std::vector<std::string> bodies(Copies, copy);
        for (int i = 0; i < Distinct; ++i) {
            bodies.push_back(
                TestClient::Encode(setup.SignedForm({{"id", "1"}, {"n", std::to_string(i)}}, token)));
        }
        std::atomic<int> paid{0};
        // Counts one arrival per body, 100 + 50 = 150. No thread sends before all of them have
        // built their client, which makes the requests overlap as much as possible.
        std::latch ready(static_cast<std::ptrdiff_t>(bodies.size()));
        std::vector<std::thread> senders;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // `i` is copied because the loop changes it while threads are starting. The rest is
            // captured by reference, which holds because every thread is joined before the round's
            // variables go out of scope.
            senders.emplace_back([&, i] {
                TestClient client(ports[i % 3], secret, now);
                ready.arrive_and_wait();
                if (client.PostBody("/v1/withdraw/alipay", bodies[i])["code"] == 0) {
                    ++paid;
                }
            });
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
        // The 100 copies share one signature, so the replay guard can stop their repeats. The 50
        // others differ in `n` and are signed separately, so refusing them takes more than that
        // guard.
        EXPECT_EQ(paid.load(), 1) << "round " << round;
    }

    // Every balance is the sum of its ledger, and none went below zero.
    const std::unique_ptr<Connection> db = Connection::Open(store.Location());
    // COALESCE turns the null sum of an account without ledger rows into 0, so such an account
    // matches only with a balance of 0.
    Statement mismatches =
        db->Query("SELECT COUNT(*) FROM accounts a WHERE a.cash_cents != (SELECT "
                  "COALESCE(SUM(amount_cents), 0) FROM ledger l WHERE l.account_id = a.id)");
    ASSERT_TRUE(mismatches.Step());
    EXPECT_EQ(mismatches.Int(0), 0);
    Statement withdrawals = db->Query("SELECT COUNT(*) FROM withdrawals");
    ASSERT_TRUE(withdrawals.Step());
    // One row per round, 20 in all: the refused requests must leave no withdrawal behind, and not
    // merely answer with another code.
    EXPECT_EQ(withdrawals.Int(0), Rounds);

    // A signed write that took effect on one server is a replay on another.
    TestClient a(ports[0], secret, now);
    TestClient b(ports[1], secret, now);
    const std::string login = TestClient::Encode(a.SignedForm({{"device_id", "replayed-device"}}, ""));
    EXPECT_EQ(a.PostBody("/v1/user/login", login)["code"], 0);
    const auto replayed = b.PostBody("/v1/user/login", login);
    EXPECT_EQ(replayed["code"], 400);
    EXPECT_EQ(replayed["msg"], "replayed request");

    for (const Run& run : runs) {
        // All servers are signalled before any is waited for, so they shut down side by side.
        kill(run.pid, SIGTERM);
    }
    for (const Run& run : runs) {
        ReadAll(run.err);
        EXPECT_EQ(Wait(run), 0);
    }
}

TEST(HealthTest, HealthzAnswers200WhileTheStoreAnswersAnd503Otherwise) {
    if (const std::optional<std::string> missing = TestStore::PostgresMissing()) {
        GTEST_SKIP() << "PostgreSQL: " << *missing;
    }
    // Held by pointer so that it can be destroyed in the middle of the test, while the server that
    // uses it is still running.
    auto store = std::make_unique<TestStore>(StoreKind::Postgres);
    ServerOptions options;
    options.secret = "TestSecret0123456789abcdefghijkl";
    options.databaseFile = store->Location();
    options.threads = 4;
    GameServer server(std::move(options));
    httplib::Client http("127.0.0.1", server.Start("127.0.0.1", 0));
    EXPECT_EQ(http.Get(GameServer::HealthPath)->status, 200);
    // The database goes away under the running server (its connections are cut).
    store.reset();
    EXPECT_EQ(http.Get(GameServer::HealthPath)->status, 503);
}

TEST_F(ServerProgramTest, SecretComesFromTheCommandLineTheEnvironmentOrTheConfig) {
    const std::string config = (m_Folder.Path() / "config.json").string();
    std::ofstream(config)
        << R"({"secret": "ConfigSecret0123456789abcdefghij", "package_names": ["org.example.x"]})";
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string secret;
    };
    // Each case leaves out the strongest source of the one before: the command line wins over the
    // environment, and the environment over the config file.
    const Case cases[] = {
        {{"--secret", "LineSecret0123456789abcdefghijkl", "--config", config},
         {"TESSELLE_SERVER_SECRET=EnvSecret0123456789abcdefghijklm"},
         "LineSecret0123456789abcdefghijkl"},
        {{"--config", config},
         {"TESSELLE_SERVER_SECRET=EnvSecret0123456789abcdefghijklm"},
         "EnvSecret0123456789abcdefghijklm"},
        {{"--config", config}, {}, "ConfigSecret0123456789abcdefghij"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--port", "0", "--db", m_Db};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Run run = Start(args, c.env);
        const std::string first = ReadLine(run.out);
        ASSERT_GT(PortOfListeningLine(first), 0) << first;
        TestClient client(PortOfListeningLine(first), c.secret, [] { return std::stoll(CurrentTime()); });
        // The config names this package, so the client has to present it instead of its default.
        client.packageName = "org.example.x";
        // The client signs with the secret the case expects, so code 0 shows that the server chose
        // that one.
        EXPECT_EQ(client.Post("/v1/config")["code"], 0) << c.secret;
        kill(run.pid, SIGTERM);
        ReadAll(run.err);
        EXPECT_EQ(Wait(run), 0);
    }
}

TEST_F(ServerProgramTest, RefusesToStartWithoutAGoodSecret) {
    for (const std::vector<std::string>& env :
         {std::vector<std::string>{}, std::vector<std::string>{"TESSELLE_SERVER_SECRET=too-short"}}) {
        const Run run = Start({"--port", "0", "--db", m_Db}, env);
        const std::string out = ReadAll(run.out);
        const std::string err = ReadAll(run.err);
        // A missing or too short secret ends with 2, an unreadable config further down with 1. The
        // empty stdout shows that the server never announced a port.
        EXPECT_EQ(Wait(run), 2);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("secret"), std::string::npos) << err;
    }
    // The server's own binary serves as the config: a file that is sure to exist and is not JSON.
    // The secret is good here, so the config is the only thing left to fail on.
    const Run broken = Start({"--port", "0", "--db", m_Db, "--config", TESSELLE_SERVER_PROGRAM},
                             {"TESSELLE_SERVER_SECRET=ProgramSecret0123456789abcdefghi"});
    const std::string err = ReadAll(broken.err);
    EXPECT_EQ(Wait(broken), 1);
    EXPECT_NE(err.find("not valid JSON"), std::string::npos) << err;
}

TEST_F(ServerProgramTest, VersionAndHelp) {
    Run run = Start({"--version"}, {});
    EXPECT_EQ(ReadAll(run.out), "tesselle-server 0.1.0\n");
    EXPECT_EQ(Wait(run), 0);
    // The same variable can take the next process because Wait has already closed the first one's
    // descriptors.
    run = Start({"--help"}, {});
    const std::string help = ReadAll(run.out);
    EXPECT_EQ(Wait(run), 0);
    for (const char* option :
         {"--host", "--port", "--db", "--config", "--secret", "--threads", "--tls-cert", "--tls-key"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace Tesselle::GameServer::Testing
