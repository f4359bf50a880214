#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameLocalStorage.h"
#include "game/data/PlayerData.h"
#include "game/data/SyncTime.h"
#include "tests/engine/storage/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

using Tesselle::Data::GameLocalStorage;
using Tesselle::Data::PlayerData;

// What every removed block costs the player record: a score change, observed by its store
// mirror, which writes the key (the store flushes later, once a second at most).
void ScoreChangeThroughItsMirror(benchmark::State& state) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    PlayerData& player = PlayerData::Instance();
    Engine::Task<void> init = player.InitStoreMirrors();
    loop.RunUntil([&init] { return init.IsCompleted(); }, 600);
    if (!init.IsCompleted() || init.IsFaulted()) {
        state.SkipWithError("the level reward table did not load (run from the repository root)");
        return;
    }
    for (auto _ : state)
        player.ScoreInfo().SetValue(player.ScoreInfo().Value() + 10);
    benchmark::DoNotOptimize(GameLocalStorage::Score());
}
BENCHMARK(ScoreChangeThroughItsMirror);

// The account removal's one disk write: the eight progress keys in one committed transaction.
void ProgressResetCommit(benchmark::State& state) {
    TempFolder folder;
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    if (!loop.Service<Engine::DeviceStore>().Open(folder / "store.db")) {
        state.SkipWithError("the store file could not be opened");
        return;
    }
    int level = 2;
    for (auto _ : state) {
        GameLocalStorage::SetLevel(level++); // so each reset really changes something
        GameLocalStorage::ResetProgress();
    }
}
BENCHMARK(ProgressResetCommit)->Unit(benchmark::kMicrosecond);

// The server clock, read every frame by the energy and reward timers on screen.
void ServerClockNowStamp(benchmark::State& state) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Tesselle::Server::SyncTime clock;
    Tesselle::Server::ServerTimeResponse response;
    response.CurrentTime = 1709251200;
    clock.SyncServerTime(response);
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.NowStamp());
}
BENCHMARK(ServerClockNowStamp);

} // namespace
