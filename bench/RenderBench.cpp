#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::ClockKind;
using Engine::MainLoop;
using Engine::RenderTargetKind;

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux counts kilobytes
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Whether a GL driver is mapped into the process (the software window must not load one).
bool GlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libGL") != std::string::npos || line.find("libEGL") != std::string::npos ||
            line.find("_dri.so") != std::string::npos)
            return true;
    return false;
}

// The demo's game screen, still: background, top bar, 100 blocks, 20 texts, buttons.
struct GameScreen {
    GameScreen(ClockKind clock, RenderTargetKind target) : loop(clock) {
        renderer.Open({target, target == RenderTargetKind::Window ? 360 : 720,
                       target == RenderTargetKind::Window ? 640 : 1280});
        art.emplace(Tesselle::Demo::DemoArt::Load(loop));
        scene = std::make_unique<Tesselle::Demo::DemoScene>(loop, *art, false);
        // Textures made and texts rasterized before anything is timed.
        loop.RunFrames(3);
    }
    // Times frames that draw: the screen is marked changed before each.
    void DrawFrames(benchmark::State& state) {
        for (auto _ : state) {
            renderer.Invalidate();
            loop.RunFrame();
        }
        Report(state);
    }
    void Report(benchmark::State& state) {
        const Engine::World& world = loop.Service<Engine::World>();
        state.counters["texts"] = static_cast<double>(world.FindObjectsOfType<Engine::Text>().size());
        state.counters["images"] = static_cast<double>(world.FindObjectsOfType<Engine::Image>().size());
        state.counters["peak_rss_MiB"] = PeakResidentMiB();
    }

    MainLoop loop;
    Engine::Renderer& renderer = loop.Service<Engine::Renderer>();
    std::optional<Tesselle::Demo::DemoArt> art;
    std::unique_ptr<Tesselle::Demo::DemoScene> scene;
};

// One drawn frame of the game screen offscreen at 720 × 1280: the whole frame (updates, UI
// layout, drawing every canvas), with the screen marked changed each time.
void GameScreenFrame(benchmark::State& state) {
    GameScreen screen(ClockKind::Virtual, RenderTargetKind::Offscreen);
    screen.DrawFrames(state);
}
BENCHMARK(GameScreenFrame)->Unit(benchmark::kMillisecond);

// The same screen when nothing changed: the frame is not drawn.
void IdleGameScreenFrame(benchmark::State& state) {
    GameScreen screen(ClockKind::Virtual, RenderTargetKind::Offscreen);
    const std::int64_t drawn = screen.renderer.DrawnFrames();
    for (auto _ : state)
        screen.loop.RunFrame();
    if (screen.renderer.DrawnFrames() != drawn)
        state.SkipWithError("an idle frame was drawn");
    screen.Report(state);
}
BENCHMARK(IdleGameScreenFrame)->Unit(benchmark::kMicrosecond);

// A popup's full-screen dim over the screen, as the game draws it: an 8-pixel translucent
// texture stretched over the canvas.
void DimmedGameScreenFrame(benchmark::State& state) {
    GameScreen screen(ClockKind::Virtual, RenderTargetKind::Offscreen);
    Engine::GameObject* canvas = screen.loop.Service<Engine::World>().Find("Canvas");
    Engine::GameObject* dim = Engine::GameObject::Create("Dim", canvas);
    dim->Transform().SetAnchorMin({0, 0});
    dim->Transform().SetAnchorMax({1, 1});
    dim->Transform().SetSizeDelta({0, 0});
    dim->AddComponent<Engine::Image>()->SetSprite(screen.art->Sprite("ui/dim"));
    screen.loop.RunFrame();
    screen.DrawFrames(state);
}
BENCHMARK(DimmedGameScreenFrame)->Unit(benchmark::kMillisecond);

// What the dim would cost as a blended rectangle instead (the way the game does not draw it).
void BlendedRectangleDim(benchmark::State& state) {
    GameScreen screen(ClockKind::Virtual, RenderTargetKind::Offscreen);
    SDL_Renderer* renderer = screen.renderer.Target()->Renderer();
    const SDL_Rect all{0, 0, 720, 1280};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
    for (auto _ : state)
        SDL_RenderFillRect(renderer, &all);
}
BENCHMARK(BlendedRectangleDim)->Unit(benchmark::kMillisecond);

// The CPU the game screen's window uses over 10 s of the real clock with nothing moving: the
// process's user and system time while the loop runs at 60 frames a second. Needs a display
// (run it under xvfb-run); skipped without one.
void IdleWindowCpu(benchmark::State& state) {
    std::unique_ptr<GameScreen> screen;
    try {
        screen = std::make_unique<GameScreen>(ClockKind::Real, RenderTargetKind::Window);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        screen->loop.RunFor(1000); // the window settles (mapped, exposed, drawn)
        const std::int64_t drawn = screen->renderer.DrawnFrames();
        const std::int64_t frames = screen->loop.Clock().FrameCount();
        const double before = CpuSeconds();
        screen->loop.RunFor(10'000);
        const double used = CpuSeconds() - before;
        state.counters["cpu_seconds"] = used;
        state.counters["cpu_percent"] = used / 10.0 * 100.0;
        state.counters["frames_run"] = static_cast<double>(screen->loop.Clock().FrameCount() - frames);
        state.counters["frames_drawn"] = static_cast<double>(screen->renderer.DrawnFrames() - drawn);
        state.counters["gl_loaded"] = GlLoaded() ? 1 : 0;
    }
    screen->Report(state);
}
BENCHMARK(IdleWindowCpu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
