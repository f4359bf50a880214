// The work the game server does for every request besides SQLite: parse the form, check the
// digest, encode the answer; and one whole signed request against a database on disk.

#include "server/FormFields.h"
#include "server/GameServer.h"
#include "server/RequestVerifier.h"
#include "server/ResponseEncoder.h"

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "protocol/RequestSignature.h"
#include "protocol/ResponseRecords.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace Tesselle::GameServer;

namespace {

constexpr const char* Secret = "BenchSecret0123456789abcdefghijk";

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A signed body of the shape the game sends: the record's fields, then the ones every request
// adds, the digest over all of them in name order.
std::string SignedBody(Tesselle::Protocol::RequestSignature::Fields fields, const std::string& token) {
    fields["t"] = std::to_string(Now());
    fields["package_name"] = "com.tesselle.game";
    if (!token.empty()) {
        fields["token"] = token;
    }
    fields["version_code"] = "1";
    std::string body;
    for (const auto& [name, value] : fields) {
        body += name + "=" + value + "&";
    }
    return body + "digest=" + Tesselle::Protocol::RequestSignature::Digest(fields, Secret);
}

void BM_VerifyRequest(benchmark::State& state) {
    const ServerConfig config = ServerConfig::Defaults();
    // The replay guard's store, which Refusal does not touch.
    Database replays(":memory:", 1);
    const RequestVerifier verifier(config, Secret, replays);
    const std::string body = SignedBody({}, "abcdefghijklmnopqrstuvwxyz012345");
    for (auto _ : state) {
        const auto fields = FormFields::Parse(body);
        benchmark::DoNotOptimize(verifier.Refusal(*fields, Now()));
    }
}
BENCHMARK(BM_VerifyRequest);

void BM_EncodeAnswer(benchmark::State& state) {
    const ApiReply reply = ApiReply::Ok(Tesselle::Protocol::UpgradeLevelResponse{12.5f, 2.0f, 17, 20, 16});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResponseEncoder::Encode(reply, 1'700'000'000));
    }
}
BENCHMARK(BM_EncodeAnswer);

// One "/v1/game/pass" over a kept-alive loopback connection: verification, the write
// transaction and the answer.
void BM_PassOverHttp(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "tesselle-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        ServerOptions options;
        options.config = ServerConfig::WithOverrides(
            nlohmann::ordered_json::parse(R"({"pass": {"min_interval_seconds": 0}})"));
        options.secret = Secret;
        options.databaseFile = std::filesystem::path(folder) / "bench.db";
        // The access log would measure the terminal.
        Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
        GameServer server(std::move(options));
        httplib::Client http("127.0.0.1", server.Start("127.0.0.1", 0));
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        const auto answer = http.Post("/v1/user/login", SignedBody({{"device_id", "bench"}}, ""),
                                      "application/x-www-form-urlencoded");
        const std::string text(answer->body.rbegin(), answer->body.rend());
        const std::string token = nlohmann::json::parse(Engine::Base64::Decode(text))["data"]["token"];
        std::int64_t nonce = 0;
        for (auto _ : state) {
            // A unique (signed, ignored) field keeps two passes in one second from being replays.
            const std::string body = SignedBody({{"nonce", std::to_string(++nonce)}, {"type", "0"}}, token);
            const auto result = http.Post("/v1/game/pass", body, "application/x-www-form-urlencoded");
            if (!result || result->status != 200) {
                state.SkipWithError("the pass failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PassOverHttp)->Unit(benchmark::kMicrosecond);

} // namespace
