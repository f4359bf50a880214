#include "tests/engine/net/TestHttpServer.h"

#include "engine/core/MainLoop.h"
#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

// One frame's cost of the HTTP client with N requests waiting on a server that never
// answers: what the per-frame poll adds while the game waits for the network.
void HttpFrameWithRequestsInFlight(benchmark::State& state) {
    SilentListener silent;
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    auto& http = loop.Service<Engine::HttpClient>();
    std::vector<Engine::Task<Engine::HttpResponse>> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(http.Get(silent.Url("/v1/info")));
    loop.RunFrames(10); // connected and waiting
    for (auto _ : state)
        loop.RunFrame();
    if (http.ActiveCount() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("a request ended during the run");
}
BENCHMARK(HttpFrameWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// A form POST to a server on this machine, from the call to the completed task, on the
// virtual clock (frames back to back, so the time is the network's and the server's).
void LoopbackFormPostRoundTrip(benchmark::State& state) {
    TestHttpServer server([](httplib::Server& routes) {
        routes.Post("/v1/game/play", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
    });
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    auto& http = loop.Service<Engine::HttpClient>();
    const Engine::HttpForm form{
        {"t", "1700000000"}, {"package_name", "com.tesselle.game"}, {"version_code", "1"}};
    std::int64_t frames = 0;
    for (auto _ : state) {
        Engine::Task<Engine::HttpResponse> task = http.PostForm(server.Url("/v1/game/play"), form);
        std::int64_t start = loop.Clock().FrameCount();
        if (!loop.RunUntil([&] { return task.IsCompleted(); }, 10'000'000))
            throw std::runtime_error("no answer");
        frames += loop.Clock().FrameCount() - start;
        if (!task.GetResult().IsSuccess())
            state.SkipWithError("the request failed");
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoopbackFormPostRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
