#include "engine/core/MainLoop.h"
#include "framework/audio/AudioManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using KorvoFramework::Audio::AudioManager;

const std::string Click = "Game/Audios/sound_click.mp3";

// Loads the click once, as the first button press does.
void PreloadClick(Engine::MainLoop& loop) {
    auto load = AudioManager::Instance()->GetAudioClip(Click);
    loop.RunUntil([&] { return load.IsCompleted(); }, 10);
}

// One button press a frame with the click cached: what every press costs after the first.
// The pool serves it from its idle players; the watcher of each sound polls once a frame.
void CachedClickPerFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    PreloadClick(loop);
    AudioManager& audio = *AudioManager::Instance();
    for (auto _ : state) {
        audio.PlaySound(Click);
        loop.RunFrame();
    }
    state.counters["players"] =
        static_cast<double>(audio.UsedSoundSourceCount() + audio.UnusedSoundSourceCount());
}
BENCHMARK(CachedClickPerFrame);

// A level change with N sounds playing: the settings switch and the ad pause reach every player.
void LevelChangeWithSoundsPlaying(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    PreloadClick(loop);
    AudioManager& audio = *AudioManager::Instance();
    for (int i = 0; i < state.range(0); ++i)
        audio.PlaySound(Click);
    float level = 0;
    for (auto _ : state) {
        audio.ChangeSoundVolume(level);
        level = level > 0 ? 0.0f : 1.0f;
    }
}
BENCHMARK(LevelChangeWithSoundsPlaying)->Arg(5)->Arg(50);

} // namespace
