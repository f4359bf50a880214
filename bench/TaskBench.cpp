/*
 * Measures what a frame costs the task scheduler with many coroutines alive, either all waiting or
 * all resuming. Tasks are created before timing starts and kept in a vector, and each item counted
 * is one coroutine in one frame.
 */
#include "engine/task/Task.h"
#include "engine/task/Waits.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

Engine::Task<void> WaitLong() {
    co_await Engine::Delay(1e9);
}

// One frame's cost with N delays pending: the scheduler polls each one.
void PendingDelaysFrame(benchmark::State& state) {
    // Declared before the tasks, so it is destroyed after them.
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    std::vector<Engine::Task<void>> tasks;
    tasks.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        tasks.push_back(WaitLong());
    for (auto _ : state)
        loop.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PendingDelaysFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

Engine::Task<void> NextFrameForever(const bool* stop) {
    while (!*stop)
        co_await Engine::NextFrame();
}

// One frame's cost with N coroutines that resume every frame.
void ResumingCoroutinesFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    bool stop = false;
    std::vector<Engine::Task<void>> tasks;
    for (int i = 0; i < state.range(0); ++i)
        tasks.push_back(NextFrameForever(&stop));
    for (auto _ : state)
        loop.RunFrame();
    // Each coroutine tests the flag only when it resumes, so one more frame is needed for them to
    // see it and return.
    stop = true;
    loop.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ResumingCoroutinesFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
