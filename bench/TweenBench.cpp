#include "engine/core/Lifetime.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times frames of the loop whose tweens were just made; `values` is what they drive.
template <class T> void MeasureFrames(benchmark::State& state, Engine::MainLoop& loop, T* values) {
    loop.RunFrame(); // tweens take their first step the frame after they were made
    for (auto _ : state)
        loop.RunFrame();
    benchmark::DoNotOptimize(values);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One frame's cost with N float tweens running (endless, so none ends while measured).
void RunningFloatTweensFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::TweenRunner& runner = loop.Service<Engine::TweenRunner>();
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& value : values)
        runner.ToUnbound([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1).SetLoops(-1);
    MeasureFrames(state, loop, values.data());
}
BENCHMARK(RunningFloatTweensFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The same with moves as the game makes them: Vector3 positions, each bound to its object's lifetime.
void RunningLinkedMovesFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::TweenRunner& runner = loop.Service<Engine::TweenRunner>();
    std::vector<Engine::Vector3> positions(static_cast<std::size_t>(state.range(0)));
    std::vector<std::unique_ptr<Engine::Lifetime>> owners;
    for (Engine::Vector3& position : positions) {
        owners.push_back(std::make_unique<Engine::Lifetime>());
        runner
            .ToUnbound([&position] { return position; }, [&position](Engine::Vector3 v) { position = v; },
                       Engine::Vector3(100, 200, 0), 1)
            .SetEase(Engine::Ease::OutQuart)
            .SetLoops(-1)
            .SetLink(owners.back()->Watch());
    }
    MeasureFrames(state, loop, positions.data());
}
BENCHMARK(RunningLinkedMovesFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// N endless three-step pulse sequences (the board's hint), each driving one scale.
void RunningPulseSequencesFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::TweenRunner& runner = loop.Service<Engine::TweenRunner>();
    std::vector<float> scales(static_cast<std::size_t>(state.range(0)), 1.0f);
    for (float& scale : scales) {
        auto to = [&runner, &scale](float end, double seconds) {
            return runner
                .ToUnbound([&scale] { return scale; }, [&scale](float v) { scale = v; }, end, seconds)
                .SetEase(Engine::Ease::Linear);
        };
        runner.NewUnboundSequence()
            .Append(to(1.05f, 0.3))
            .Append(to(0.95f, 0.6))
            .Append(to(1.0f, 0.3))
            .SetLoops(-1);
    }
    MeasureFrames(state, loop, scales.data());
}
BENCHMARK(RunningPulseSequencesFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
