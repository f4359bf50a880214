// The game as a player runs it, headless: from the boot scene to the first playable board, the
// frames while a 30-block group goes, and one drawn frame of the game page offscreen. The peak
// resident memory of the process is reported with the last of them.

#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/GameRandom.h"
#include "game/board/UIGameController.h"
#include "game/home/UIGamePage.h"
#include "game/startup/GameBoot.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Tesselle::UI::Game::UIGameController;
using Tesselle::UI::Game::UIGamePage;

// A headless game, offline, from its boot scene up to a playable first board.
class HeadlessGame {
public:
    explicit HeadlessGame(bool draw) {
        Engine::Log::SetStderrLevel(Engine::LogLevel::Exception);
        loop.Service<Tesselle::UI::Game::GameRandom>().Seed(1);
        if (draw)
            loop.Service<Engine::Renderer>().Open({Engine::RenderTargetKind::Offscreen});
        Engine::Task<void> boot = Tesselle::GameBoot::LoadBootScene();
        loop.RunUntil([&] { return boot.IsCompleted(); }, 10);
        boot.GetResult();
        if (!loop.RunUntil([this] { return Controller().ItemsList.size() == 100; }, 200))
            throw std::runtime_error("no board after the loading page");
    }
    ~HeadlessGame() { Engine::Log::SetStderrLevel(Engine::LogLevel::Log); }

    static UIGameController& Controller() { return *UIGameController::Instance(); }
    static UIGamePage& Page() {
        return *KorvoFramework::UI::UIManager::Instance()->FindUI("UIGamePage").As<UIGamePage>();
    }

    // A new board whose three bottom rows are one colour (a 30-block group under the rest),
    // landed; then a tap on it.
    void TapThirtyBlockGroup() {
        Controller()
            .CreateContent(Page().Content,
                           [](Tesselle::UI::Game::CleanBlockItem& item) { Page().OnClickedAction(item); })
            .Forget();
        loop.RunUntil([] { return Controller().ItemsList.size() == 100; }, 60);
        loop.RunFor(300);
        const Tesselle::UI::Game::CleanBlockConfig& config = *Controller().GameConfig();
        for (int cell = 0; cell < 100; ++cell) {
            const int row = cell / 10;
            const std::size_t colour = row < 3 ? 0 : 1 + static_cast<std::size_t>((cell + row) % 4);
            Controller().ItemsList[static_cast<std::size_t>(cell)]->SetColor(config.ImageNames[colour],
                                                                             config);
        }
        Controller().CheckHint();
        loop.Service<Engine::EventSystem>().Click(
            Engine::EventSystem::ScreenPointOf(Controller().ItemsList.front()->Transform()));
        if (!Page().IsClicking)
            throw std::runtime_error("the tap on the group was not taken");
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
};

// Peak resident memory of this process in megabytes (Linux), 0 when unknown.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Wall time of a whole start: loop, boot scene, the 75 frames of the 1.25 s bar (run as fast as
// the virtual clock allows, so they cost their work, not their time), the game scene and the
// first board's drop-in.
void BM_BootToPlayableBoard(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game(false);
        benchmark::DoNotOptimize(game.Controller().ItemsList.data());
    }
}
BENCHMARK(BM_BootToPlayableBoard)->Unit(benchmark::kMillisecond);

// One headless frame while a 30-block group is being removed (90 ms a block, then the falls).
void BM_FrameWhileRemovingThirtyBlocks(benchmark::State& state) {
    HeadlessGame game(false);
    for (auto _ : state) {
        if (!game.Page().IsClicking) {
            state.PauseTiming();
            game.TapThirtyBlockGroup();
            state.ResumeTiming();
        }
        game.loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWhileRemovingThirtyBlocks)->Unit(benchmark::kMicrosecond);

// One full redraw of the game page with its board, offscreen at 720 x 1280.
void BM_DrawGamePageFrame(benchmark::State& state) {
    HeadlessGame game(true);
    game.loop.RunFor(500);
    Engine::Renderer& renderer = game.loop.Service<Engine::Renderer>();
    for (auto _ : state) {
        renderer.Invalidate();
        benchmark::DoNotOptimize(renderer.RenderIfChanged());
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_DrawGamePageFrame)->Unit(benchmark::kMillisecond);

} // namespace
