// tesselle-pageshots: the game's pages drawn offscreen on the virtual clock and saved as PNG.
//
//   tesselle-pageshots --play --out-dir DIR [--offline] [--seed N]
//       plays the game from its boot scene against an embedded game server (none with
//       --offline) and saves loading.png, game.png (mid-play), fail.png, energy.png, then
//       toast.png (a button to a page still to come), prop.png and change.png (the props)
//   tesselle-pageshots --scene KEY [--prefab KEY ...] --out FILE [--frames N]
//       draws a scene file, with prefabs shown over it on a canvas of their own
//   --assets DIR      the asset folder (default: the game's, found as it finds it)

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SortingLayers.h"
#include "framework/ui/UIManager.h"
#include "game/board/CleanBlockItem.h"
#include "game/board/GameRandom.h"
#include "game/board/UIGameController.h"
#include "game/data/GameConsts.h"
#include "game/data/PlayerData.h"
#include "game/home/UIGamePage.h"
#include "game/redeem/UIPandaBar.h"
#include "game/server/ServerManager.h"
#include "game/startup/GameBoot.h"
#include "game/startup/GameComponents.h"
#include "server/ServerHost.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::MainLoop;

struct Options {
    bool play = false;
    bool offline = false;
    unsigned seed = 7;
    std::string outDir = ".";
    std::string scene;
    std::vector<std::string> prefabs;
    std::string out = "page.png";
    int frames = 30;
    std::optional<std::filesystem::path> assets;
};

void OpenAssets(MainLoop& loop, const Options& options) {
    loop.Service<Engine::AssetSystem>().SetRoot(Engine::AssetRoot::Find(options.assets));
}

template <class T> T Await(MainLoop& loop, Engine::Task<T> task) {
    loop.RunUntil([&] { return task.IsCompleted(); }, 600);
    return task.GetResult();
}

void Save(MainLoop& loop, const std::filesystem::path& file) {
    loop.Service<Engine::Renderer>().Screenshot(file.string());
    Engine::Log::Info("saved " + file.string());
}

// Runs frames of real time as well as virtual: server answers arrive in real time.
void RunUntilReal(MainLoop& loop, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
}

// Clicks the middle of an element through the pointer events, as a player would.
void Click(MainLoop& loop, const Engine::Component& element) {
    loop.Service<Engine::EventSystem>().Click(Engine::EventSystem::ScreenPointOf(element.Transform()));
}

Engine::Ref<Tesselle::UI::Game::UIGamePage> GamePage() {
    return KorvoFramework::UI::UIManager::Instance()
        ->FindUI("UIGamePage")
        .As<Tesselle::UI::Game::UIGamePage>();
}

// Taps the first block of the largest (or smallest) removable group through the pointer
// events, as a player would.
bool TapGroup(MainLoop& loop, bool largest) {
    auto* controller = Tesselle::UI::Game::UIGameController::Instance();
    const auto& groups = controller->HitItemsGroups();
    const Tesselle::UI::Game::UIGameController::ItemGroup* chosen = nullptr;
    for (const auto& group : groups)
        if (!chosen || (largest ? group.size() > chosen->size() : group.size() < chosen->size()))
            chosen = &group;
    if (!chosen || chosen->empty() || !chosen->front())
        return false;
    Click(loop, *chosen->front());
    return true;
}

// Closes every open popup, the way their close buttons would.
void ClosePopups(MainLoop& loop) {
    for (const char* name : {"UIGameFailPopup", "UIAddEnergyPopup", "UIGamePropPopup", "UIChangePopup"})
        KorvoFramework::UI::UIManager::Instance()->ClosePages(name);
    loop.RunFrames(2);
}

// The embedded game server, in a fresh folder, and the game configured to use it.
std::unique_ptr<Tesselle::ServerHost> StartServer(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::unique_ptr<Tesselle::ServerHost> server = Tesselle::ServerHost::StartEmbedded(folder);
    Tesselle::GameConsts::Configure(
        {server->BaseUrl(), server->TimeUrl(), server->Secret(), server->PackageName()});
    return server;
}

void SaveLoading(MainLoop& loop, const std::filesystem::path& dir) {
    Await(loop, Tesselle::GameBoot::LoadBootScene());
    loop.RunFor(600);
    Save(loop, dir / "loading.png");
}

// Waits for the board, then plays it a little; returns its controller.
Tesselle::UI::Game::UIGameController& SaveGame(MainLoop& loop, const std::filesystem::path& dir) {
    Engine::World& world = loop.Service<Engine::World>();
    RunUntilReal(
        loop, [&] { return world.ActiveSceneName() == "GameScene"; }, 10);
    auto* controller = Tesselle::UI::Game::UIGameController::Instance();
    RunUntilReal(
        loop, [&] { return controller->ItemsList.size() == 100; }, 10);
    loop.RunFor(1500);
    // Two groups gone and the largest on its way: labels in flight, blocks falling.
    for (int tap = 0; tap < 2; ++tap) {
        TapGroup(loop, false);
        loop.RunUntil([&] { return !GamePage()->IsClicking; }, 1200);
        loop.RunFor(700);
    }
    TapGroup(loop, true);
    loop.RunFor(400);
    Save(loop, dir / "game.png");
    return *controller;
}

// A level whose target this run cannot reach, played on until its board ends below it.
void SaveFail(MainLoop& loop, Tesselle::UI::Game::UIGameController& controller,
              const std::filesystem::path& dir) {
    while (controller.TargetScore() < controller.Score().Value() + 20000)
        controller.Level().SetValue(controller.Level().Value() + 1);
    auto failOpen = [] { return KorvoFramework::UI::UIManager::Instance()->FindUI("UIGameFailPopup"); };
    for (int tap = 0; tap < 400 && !failOpen(); ++tap) {
        loop.RunUntil([&] { return !GamePage()->IsClicking; }, 1200);
        if (!TapGroup(loop, false))
            loop.RunFor(500);
        loop.RunFrame();
    }
    loop.RunFor(500);
    Save(loop, dir / "fail.png");
}

void SaveEnergy(MainLoop& loop, const Engine::Ref<Tesselle::UI::Game::UIGamePage>& page,
                const std::filesystem::path& dir) {
    if (!page || !page->m_AddEnergyBtn || !page->m_AddEnergyBtn->IsInteractable()) {
        Engine::Log::Warning("no energy meter (offline): energy.png not made");
        return;
    }
    // Two points spent, the next one due in a little over two minutes.
    Tesselle::Data::PlayerData& player = Tesselle::Data::PlayerData::Instance();
    player.SP().SetValue(3);
    player.SPCDEndTime().SetValue(Tesselle::Server::ServerManager::ServerTime().NowStamp() + 125);
    Click(loop, *page->m_AddEnergyBtn);
    loop.RunFor(500);
    Save(loop, dir / "energy.png");
}

// Continues on a new board, then asks for a page still to come.
void SaveToast(MainLoop& loop, Tesselle::UI::Game::UIGameController& controller,
               const Tesselle::UI::Game::UIGamePage& page, const std::filesystem::path& dir) {
    Click(loop, *page.RestartBtn);
    RunUntilReal(
        loop, [&] { return controller.ItemsList.size() == 100; }, 5);
    loop.RunFor(600);
    Click(loop, *page.PandaBar->PandaButton);
    loop.RunFor(300);
    Save(loop, dir / "toast.png");
    loop.RunFor(2500);
}

// The hammer bought, then a colour change used on the largest group.
void SaveProps(MainLoop& loop, const Tesselle::UI::Game::UIGamePage& page, const std::filesystem::path& dir) {
    Tesselle::Data::PlayerData::Instance().PropHammerInfo().SetValue(0);
    Click(loop, *page.HammerBtn);
    loop.RunFor(500);
    Save(loop, dir / "prop.png");
    ClosePopups(loop);

    Tesselle::Data::PlayerData::Instance().PropChangeInfo().SetValue(1);
    Click(loop, *page.ChangeBtn);
    loop.RunFor(600);
    TapGroup(loop, true);
    loop.RunFor(500);
    Save(loop, dir / "change.png");
}

int Play(const Options& options) {
    MainLoop loop(Engine::ClockKind::Virtual);
    OpenAssets(loop, options);
    const std::filesystem::path serverFolder =
        std::filesystem::temp_directory_path() / "tesselle-pageshots-server";
    std::unique_ptr<Tesselle::ServerHost> server;
    if (!options.offline)
        server = StartServer(serverFolder);
    loop.Service<Tesselle::UI::Game::GameRandom>().Seed(options.seed);
    loop.Service<Engine::Renderer>().Open({Engine::RenderTargetKind::Offscreen});
    const std::filesystem::path dir = options.outDir;
    std::filesystem::create_directories(dir);

    SaveLoading(loop, dir);
    Tesselle::UI::Game::UIGameController& controller = SaveGame(loop, dir);
    SaveFail(loop, controller, dir);
    ClosePopups(loop);
    // The page stays for the rest of the play, popups and a new board included.
    const Engine::Ref<Tesselle::UI::Game::UIGamePage> page = GamePage();
    SaveEnergy(loop, page, dir);
    ClosePopups(loop);
    SaveToast(loop, controller, *page, dir);
    SaveProps(loop, *page, dir);
    if (server)
        std::filesystem::remove_all(serverFolder);
    return 0;
}

int DrawScene(const Options& options) {
    using namespace Engine;
    MainLoop loop(ClockKind::Virtual);
    OpenAssets(loop, options);
    Tesselle::RegisterAllGameComponents(loop.Service<ComponentRegistry>());
    loop.Service<SortingLayers>().SetLayers({"Default", "Window", "Popup", "Top", "Hidden"});
    loop.Service<Renderer>().Open({RenderTargetKind::Offscreen});
    Await(loop, loop.Service<AssetSystem>().LoadSceneAsync(options.scene));
    GameObject* top = GameObject::Create("Overlay");
    top->AddComponent<Canvas>()->SetSortingLayerName("Popup");
    top->AddComponent<CanvasScaler>();
    for (const std::string& key : options.prefabs)
        Await(loop, loop.Service<AssetSystem>().InstantiateAsync(key, top));
    loop.RunFrames(options.frames);
    Save(loop, options.out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Draws the game's pages offscreen and saves them"};
    app.add_flag("--play", options.play, "play from the boot scene and save the four pages");
    app.add_flag("--offline", options.offline, "no game server");
    app.add_option("--seed", options.seed, "the colour draws' seed");
    app.add_option("--out-dir", options.outDir, "where --play saves");
    app.add_option("--scene", options.scene, "a scene's asset key to draw");
    app.add_option("--prefab", options.prefabs, "prefabs to show over the scene");
    app.add_option("--out", options.out, "the PNG to write");
    app.add_option("--frames", options.frames, "frames to run before saving the scene");
    app.add_option("--assets", options.assets,
                   "the asset folder (default: the game's, found as it finds it)");
    CLI11_PARSE(app, argc, argv);
    try {
        if (options.play)
            return Play(options);
        if (options.scene.empty()) {
            Engine::Log::Error("give --play or --scene");
            return 2;
        }
        return DrawScene(options);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 1;
    }
}
