#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/MainLoop.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reading the length from the header of the game's music (an MP3 walked frame by frame when
// it carries no frame count): the cost of making a clip.
void ShippedMusicClipFromBytes(benchmark::State& state) {
    std::vector<std::uint8_t> bytes =
        ReadFile(TESSELLE_SOURCE_DIR "/assets/AddressAssets/Game/Audios/music_bg.mp3");
    if (bytes.empty()) {
        state.SkipWithError("music_bg.mp3 not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Engine::AudioClip::FromBytes("music_bg.mp3", bytes, Engine::AudioClipLoadType::Streaming));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ShippedMusicClipFromBytes)->Unit(benchmark::kMicrosecond);

// A frame with N silent sound players asking whether they still play, as a sound pool's
// watchers do every frame.
void SilentPlayersPolledPerFrame(benchmark::State& state) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    auto clip = Engine::AudioClip::FromBytes(
        "click.mp3", ReadFile(TESSELLE_SOURCE_DIR "/assets/AddressAssets/Game/Audios/sound_click.mp3"));
    std::vector<std::unique_ptr<Engine::AudioPlayer>> players;
    for (int i = 0; i < state.range(0); ++i) {
        players.push_back(std::make_unique<Engine::AudioPlayer>());
        players.back()->SetClip(clip);
        players.back()->SetLoop(true);
        players.back()->Play();
    }
    for (auto _ : state) {
        loop.RunFrame();
        for (auto& player : players)
            benchmark::DoNotOptimize(player->IsPlaying());
    }
}
BENCHMARK(SilentPlayersPolledPerFrame)->Arg(8)->Arg(64);

} // namespace
