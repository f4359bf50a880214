#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "tests/engine/storage/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A store on a file of its own in a temporary folder.
struct FileStore {
    TempFolder folder;
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::DeviceStore store{loop};

    // Opens the file; on failure marks the benchmark skipped and returns false.
    bool Open(benchmark::State& state) {
        if (store.Open(folder / "store.db"))
            return true;
        state.SkipWithError("the store file could not be opened");
        return false;
    }

    // Opens the file holding the game's few dozen keys, saved.
    bool OpenWithGameKeys(benchmark::State& state) {
        if (!Open(state))
            return false;
        for (int i = 0; i < 40; ++i)
            store.SetInt("key" + std::to_string(i), i);
        store.Save();
        return true;
    }
};

// N plain sets of distinct keys, then the one save that commits them: the worst burst the
// game could make (a fresh install writing every key, or a progress reset of many).
void StoreWritesThenSave(benchmark::State& state) {
    FileStore file;
    if (!file.Open(state))
        return;
    Engine::DeviceStore& store = file.store;
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i)
        keys.push_back("key" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < state.range(0); ++i)
            store.SetInt(keys[static_cast<std::size_t>(i)], i + round);
        if (!store.Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StoreWritesThenSave)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One change saved at once, what a persistent observable value costs on each change, in a
// store that holds the game's few dozen keys.
void StoreOneChangeSaved(benchmark::State& state) {
    FileStore file;
    if (!file.OpenWithGameKeys(state))
        return;
    Engine::DeviceStore& store = file.store;
    int score = 0;
    for (auto _ : state) {
        store.SetInt("GameScore", ++score);
        if (!store.Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(StoreOneChangeSaved)->Unit(benchmark::kMicrosecond);

// A frame of the loop in which the score changed and is saved within it (SaveThisFrame): what
// each scoring frame of the game pays, against the same frame with nothing to save.
void StoreFrameWithProgressSaved(benchmark::State& state) {
    FileStore file;
    if (!file.OpenWithGameKeys(state))
        return;
    Engine::DeviceStore& store = file.store;
    const bool changes = state.range(0) != 0;
    int score = 0;
    for (auto _ : state) {
        if (changes) {
            store.SetInt("GameScore", ++score);
            store.SaveThisFrame();
        }
        file.loop.RunFrame();
    }
    if (store.HasUnsavedChanges())
        state.SkipWithError("the frame did not save");
}
BENCHMARK(StoreFrameWithProgressSaved)->ArgName("scored")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
