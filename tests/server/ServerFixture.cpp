/*
 * Runs a real server and a signing client against one store, both reading the time from the
 * fixture's movable clock. SetUp makes the store before the server, and TearDown takes them apart
 * in reverse. The request helpers build on one another: Cash and PassLevels go through Expect0,
 * which goes through Call to the client. PostAtOnce stands apart and sends bodies that were
 * encoded beforehand over connections of its own.
 */
#include "tests/server/ServerFixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace Tesselle::GameServer::Testing {

void ServerFixture::SetUp() {
    if (GetParam() == StoreKind::Postgres) {
        if (const std::optional<std::string> missing = TestStore::PostgresMissing()) {
            GTEST_SKIP() << "PostgreSQL: " << *missing;
        }
    }
    m_Store = std::make_unique<TestStore>(GetParam());
    StartServer(InitialConfig());
}

void ServerFixture::StartServer(const nlohmann::ordered_json& overrides) {
    // The old server goes first, so two servers never have the same database open.
    m_Server.reset();
    ServerOptions options;
    // InitialConfig() returns null unless a suite overrides it; null becomes an empty object,
    // meaning no changes.
    options.config =
        ServerConfig::WithOverrides(overrides.is_null() ? nlohmann::ordered_json::object() : overrides);
    options.secret = Secret;
    options.databaseFile = m_Store->Location();
    // Server threads may call this while the test moves the clock, which is why m_Offset is
    // atomic.
    options.clock = [this] { return Now(); };
    options.threads = 8;
    m_Server = std::make_unique<GameServer>(std::move(options));
    // Port 0 lets the system pick a free port, so the client has to be made anew after each start.
    m_Port = m_Server->Start("127.0.0.1", 0);
    m_Client = std::make_unique<TestClient>(m_Port, Secret, [this] { return Now(); });
}

// The server must let go of the database before the store is removed. After a skipped SetUp the
// pointers are null and the resets do nothing.
void ServerFixture::TearDown() {
    m_Client.reset();
    m_Server.reset();
    m_Store.reset();
}

std::int64_t ServerFixture::Now() const {
    const auto system =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return system.count() + m_Offset.load();
}

std::string ServerFixture::Login(const std::string& deviceId) {
    const auto reply = m_Client->Post("/v1/user/login", {{"device_id", deviceId}});
    EXPECT_EQ(reply["code"], 0) << reply.dump();
    return reply["data"]["token"].get<std::string>();
}

nlohmann::ordered_json ServerFixture::Call(const std::string& path, const std::string& token,
                                           const Fields& record) {
    return m_Client->Post(path, record, token);
}

nlohmann::ordered_json ServerFixture::Expect0(const std::string& path, const std::string& token,
                                              const Fields& record) {
    const auto reply = Call(path, token, record);
    EXPECT_EQ(reply["code"], 0) << path << " " << reply.dump();
    return reply["data"];
}

long ServerFixture::Cash(const std::string& token) {
    const auto data = Expect0("/v1/info", token);
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point and would
    // otherwise become 28.
    return std::lround(data["user_info"]["cash"].get<double>() * 100);
}

void ServerFixture::PassLevels(const std::string& token, int count, std::int64_t seconds) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before each pass, the first included, so 16 levels at the default 10
        // seconds move it by 160 seconds.
        Advance(seconds);
        Expect0("/v1/game/pass", token, {{"type", "0"}});
    }
}

std::vector<int> ServerFixture::PostAtOnce(int port, const std::string& path,
                                           const std::vector<std::string>& bodies) {
    // Each thread writes only its own element, so the vector needs no lock; -1 stays where no 200
    // answer came.
    std::vector<int> codes(bodies.size(), -1);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        threads.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", port);
            http.set_read_timeout(20);
            ++ready;
            // Holds each thread until the last one is ready, so that the requests overlap instead
            // of running one after another.
            while (ready < static_cast<int>(bodies.size())) {
                std::this_thread::yield();
            }
            if (const auto result = http.Post(path.c_str(), bodies[i], "application/x-www-form-urlencoded");
                result && result->status == 200) {
                codes[i] = TestClient::Decode(result->body)["code"];
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return codes;
}

} // namespace Tesselle::GameServer::Testing
