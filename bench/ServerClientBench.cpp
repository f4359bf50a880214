/*
 * Times the client's own work on either side of a server call: building and signing a request, and
 * decoding an answer. Both benchmarks first create a ConfiguredLoop, which fills the settings,
 * token and clock that ServerManager's static functions share. The timed loops then call those
 * functions directly, on data prepared beforehand, and do not run the main loop.
 */
#include "tests/engine/net/TestHttpServer.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/crypto/Base64.h"
#include "game/data/GameConsts.h"
#include "game/server/ServerManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Tesselle::Server::ServerManager;

// A loop whose settings and server clock are set, the clock from a loopback time server.
class ConfiguredLoop {
public:
    // The order matters: the clock server must be up before its URLs can go into the settings, and
    // the settings must be in place before Initialize starts.
    ConfiguredLoop() {
        Engine::Log::SetStderrLevel(Engine::LogLevel::Warning); // keep the clock's line out of the table
        // A local variable, so this server lasts only as long as the constructor; it is there to
        // answer the clock request made during Initialize.
        TestHttpServer clock([](httplib::Server& routes) {
            routes.Get("/dev/v1/now", [](const httplib::Request&, httplib::Response& response) {
                response.set_content(R"({"localTime":0,"CurrentTime":1709251200})", "application/json");
            });
        });
        Tesselle::GameSettings settings;
        settings.serverUrl = clock.Url("");
        settings.serverTimeUrl = clock.Url("/dev/v1/now");
        settings.serverSecret = "S3cretS3cretS3cretS3cretS3cret42";
        Tesselle::GameConsts::Configure(settings);
        // No login takes place here, so the token that one would have supplied is set by hand.
        ServerManager::Token().SetValue("4f3c2a1b-token-of-a-logged-in-player");
        Engine::Task<void> initialize = ServerManager::Initialize();
        // The limit is measured in real time because the loop runs on a virtual clock while the
        // answer comes over a real socket. Frames are run until the task completes or ten seconds
        // pass, whichever comes first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!initialize.IsCompleted() && std::chrono::steady_clock::now() < deadline)
            m_Loop.RunFrame();
        initialize.GetResult();
    }

private:
    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
};

// One request as the pipeline builds it before sending: the record's fields and the four
// added ones, the name-sorted signed text and its MD5, the URL-encoded form.
void BuildAndSignRequest(benchmark::State& state) {
    // Not used again by name, but it must live to the end of the function: it owns the main loop
    // that the setup ran on.
    ConfiguredLoop loop;
    Tesselle::Server::RewardRequest reward;
    reward.reward = 0.35f;
    reward.source = 2;
    for (auto _ : state) {
        // Turning the record into JSON is inside the loop too, so it counts towards the time. The
        // digest is computed from the finished fields and only then handed to the form, so these
        // three steps cannot be reordered.
        nlohmann::ordered_json fields = ServerManager::BuildFields(nlohmann::ordered_json(reward));
        const std::string digest = ServerManager::CreateToken(fields);
        std::string body = ServerManager::CreateForm(fields, digest).Encode();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BuildAndSignRequest)->Unit(benchmark::kMicrosecond);

// The user-information answer of a login: reversed Base64 to text, text to the envelope and
// its nested records.
void DecodeTypicalAnswer(benchmark::State& state) {
    ConfiguredLoop loop;
    // The times agree with each other: sp_cd_end_time is 300 after t, the same as sp_cd_duration.
    const nlohmann::ordered_json envelope = {{"code", 0},
                                             {"t", 1709251200},
                                             {"msg", "ok"},
                                             {"data",
                                              {{"user_info",
                                                {{"account_type", 1},
                                                 {"name", "Player1"},
                                                 {"avatar", "https://cdn.example.test/avatar/3.png"},
                                                 {"level", 12},
                                                 {"coins", 0},
                                                 {"cash", 18.35},
                                                 {"first_login_time", 1709164800},
                                                 {"user_type", 0},
                                                 {"token", "4f3c2a1b-token-of-a-logged-in-player"},
                                                 {"invite_code", "K7Q2ZP"},
                                                 {"can_be_invite", 1}}},
                                               {"crush_info",
                                                {{"sp", 3},
                                                 {"sp_is_cd", true},
                                                 {"sp_cd_end_time", 1709251500},
                                                 {"config",
                                                  {{"sp_cd_duration", 300},
                                                   {"sp_full_count", 5},
                                                   {"sp_add_count", 5},
                                                   {"sp_recover_count", 1}}}}}}}};
    // Puts the text into the form that DncodeServerResponse undoes: Base64, then back to front.
    // For example, {} becomes e30= and then =03e, with the padding in front. This is done once, so
    // only decoding is timed.
    std::string body = Engine::Base64::Encode(envelope.dump());
    std::reverse(body.begin(), body.end());
    state.counters["body bytes"] = static_cast<double>(body.size());
    for (auto _ : state) {
        const std::string text = ServerManager::DncodeServerResponse(body);
        auto response = Tesselle::Server::ReadServerResponse<Tesselle::Server::GameInfoResponse>(text);
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(DecodeTypicalAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
