// tesselle-loadtest: drives tesselle-servers of its own (one, or several sharing one database as
// behind a load balancer) with N concurrent signed players spread over them, and reports
// requests per second, latency percentiles and each server's peak memory.

#include "tools/loadtest/LatencyStats.h"
#include "tools/loadtest/LoadClient.h"
#include "tools/loadtest/ServerProcess.h"

#include "engine/crypto/SecureRandom.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Tesselle::LoadTest;
using Clock = std::chrono::steady_clock;

namespace {

// What RunPhase measured for one endpoint and Report prints. The latencies are in milliseconds and
// include those of failed requests, so their number is the number of requests attempted.
struct PhaseResult {
    std::string path;
    std::size_t failures = 0;
    double seconds = 0;
    bool timedOut = false;
    std::vector<double> latencies;
};

// `total` requests to `path`, shared out among the clients, each on its own thread; stops
// early at `deadline`.
PhaseResult RunPhase(std::vector<std::unique_ptr<LoadClient>>& clients, const std::string& path,
                     const std::string& field, const std::string& value, std::size_t total,
                     Clock::time_point deadline) {
    PhaseResult result;
    result.path = path;
    // A shared ticket counter: a thread sends one request for each value below `total` that it
    // draws. Faster players draw more tickets, so the shares need not be equal.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> failures{0};
    std::atomic<bool> timedOut{false};
    std::mutex merge;
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (auto& client : clients) {
        // The player pointer is copied into the thread, while the counters, the lock and the
        // result are shared by reference. They live in this function, so the threads must be
        // joined before it returns.
        threads.emplace_back([&, player = client.get()] {
            // Each thread collects its own samples and merges them once at the end, so the lock
            // does not slow the requests being timed.
            std::vector<double> mine;
            while (next++ < total) {
                // Checked only between requests: one already sent is waited for, so a phase can
                // end somewhat after the deadline. The ticket just drawn goes unused, and the
                // phase then reports fewer requests than asked for.
                if (Clock::now() > deadline) {
                    timedOut = true;
                    break;
                }
                const auto sent = Clock::now();
                // Counts both a refusal by the server and the -1 of a transport or HTTP failure.
                if (player->Post(path, field, value) != 0) {
                    ++failures;
                }
                // The time covers the whole of Post, so signing the request and decoding the
                // answer are included.
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
            std::lock_guard lock(merge);
            result.latencies.insert(result.latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Taken after the last join, so the time runs until the slowest thread has finished. The
    // result is complete from here on.
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.failures = failures;
    result.timedOut = timedOut;
    return result;
}

void Report(const PhaseResult& phase) {
    const LatencyStats stats(phase.latencies);
    // The rate counts failed requests as well: 20000 attempts in 4 seconds print as 5000 req/s,
    // however many failed. The 100th percentile is the largest sample.
    std::printf(
        "%-14s %8zu requests %6zu failed %9.0f req/s   p50 %7.3f ms   p99 %7.3f ms   max %7.3f ms%s\n",
        phase.path.c_str(), stats.Count(), phase.failures, static_cast<double>(stats.Count()) / phase.seconds,
        stats.Percentile(50), stats.Percentile(99), stats.Percentile(100),
        phase.timedOut ? "   (stopped at the time limit)" : "");
}

std::string DefaultServerProgram() {
    // Built side by side: <build>/tools/loadtest/tesselle-loadtest and <build>/server/tesselle-server.
    char self[4096] = {};
    // readlink writes no terminating zero; the zeroed buffer and the byte held back from the size
    // supply it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        return "tesselle-server";
    }
    // Two steps up from the program's folder reach the build folder. The dots are resolved on the
    // text of the path alone, without looking at the file system.
    return (std::filesystem::path(self).parent_path() / ".." / ".." / "server" / "tesselle-server")
        .lexically_normal();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load test of the game server: N signed players on 127.0.0.1 against servers of its own."};
    std::string program = DefaultServerProgram();
    std::size_t clients = 16;
    std::size_t requests = 20000;
    std::size_t threads = 0;
    int timeLimit = 60;
    std::size_t instances = 1;
    std::string database;
    app.add_option("--server", program, "the tesselle-server program to start")->capture_default_str();
    app.add_option("--clients", clients, "concurrent players")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    app.add_option("--requests", requests, "requests per endpoint, over all players")
        ->capture_default_str()
        ->check(CLI::Range(1, 10'000'000));
    app.add_option("--threads", threads, "the server's request threads (0: its default)")
        ->capture_default_str();
    app.add_option("--time-limit", timeLimit, "seconds after which each endpoint's run stops")
        ->capture_default_str()
        ->check(CLI::Range(1, 3600));
    app.add_option("--instances", instances, "servers to start, sharing one database; players go round-robin")
        ->capture_default_str()
        ->check(CLI::Range(1, 32));
    app.add_option("--db", database,
                   "the servers' database: a postgresql:// address or a SQLite file (default: a throw-away "
                   "SQLite file, which only one instance may use)");
    CLI11_PARSE(app, argc, argv);
    // Tested before a server is started. The exit code 2 sets wrong options apart from the 1 of a
    // run that failed.
    if (instances > 1 && database.empty()) {
        std::cerr << "tesselle-loadtest: several instances need a shared --db\n";
        return 2;
    }

    try {
        // The servers and the players get the same secret, so the servers can verify the digests.
        const std::string secret = Engine::SecureRandom::Alphanumeric(32);
        // Levels may pass as fast as the players send them; everything else keeps its default.
        const std::string config = R"({"pass": {"min_interval_seconds": 0}})";
        // Held by unique_ptr, so an early return or an exception also destroys the servers already
        // started. Declared before the players, they are destroyed after them.
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (std::size_t i = 0; i < instances; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(program, config, secret, threads, database));
            std::printf("server on 127.0.0.1:%d\n", servers.back()->Port());
        }
        std::printf("%zu players, %zu requests per endpoint\n", clients, requests);

        // Devices differ from run to run, so a shared database that outlives a run starts each
        // with new players.
        const std::string run = Engine::SecureRandom::Alphanumeric(8);
        std::vector<std::unique_ptr<LoadClient>> players;
        // The logins run one after another before the first phase, so they do not count in the
        // figures.
        for (std::size_t i = 0; i < clients; ++i) {
            // With 16 players and 3 servers, the first server gets 6 players and the other two 5
            // each.
            players.push_back(
                std::make_unique<LoadClient>(servers[i % instances]->Port(), secret, "com.tesselle.game"));
            if (!players.back()->Login("load-device-" + run + "-" + std::to_string(i))) {
                std::cerr << "tesselle-loadtest: login refused\n";
                return 1;
            }
        }
        const auto limit = std::chrono::seconds(timeLimit);
        // The deadline is worked out at each call, so the second endpoint gets its full time limit
        // even when the first used up its own.
        Report(RunPhase(players, "/v1/info", "", "", requests, Clock::now() + limit));
        Report(RunPhase(players, "/v1/game/pass", "type", "0", requests, Clock::now() + limit));
        // Asked while the servers are still held, after both phases, so the peak covers the whole
        // load.
        for (const auto& server : servers) {
            std::printf("server %d peak memory (VmHWM): %.1f MiB\n", server->Port(),
                        static_cast<double>(server->PeakMemoryKiB()) / 1024.0);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tesselle-loadtest: " << error.what() << "\n";
        return 1;
    }
}
