#include "app/Application.h"

#include "app/Automation.h"
#include "app/GameProbe.h"
#include "app/ServerConnection.h"
#include "app/WindowState.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DeviceStore.h"
#include "game/board/GameRandom.h"
#include "game/startup/GameBoot.h"
#include "sdk/desktop/DesktopPellamBridge.h"
#include "sdk/native/SdkManager.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace Tesselle::App {

Application::Application(AppOptions options)
    : m_Options(std::move(options)),
      m_Loop(std::make_unique<Engine::MainLoop>(m_Options.VirtualClock() ? Engine::ClockKind::Virtual
                                                                         : Engine::ClockKind::Real)) {}

Application::~Application() {
    // The loop first: its services may still be talking to the embedded server.
    m_Loop.reset();
    // The desktop SDK's thread stops with its last holder, before the statics it calls into go.
    Orvane::Sdk::SdkManager::UseNativeSdk(nullptr, nullptr);
    m_Server.reset();
}

void Application::OpenAssets() {
    auto& assets = m_Loop->Service<Engine::AssetSystem>();
    assets.SetRoot(Engine::AssetRoot::Find(m_Options.assetsDir));
    const std::filesystem::path bootScene = assets.FileOf(GameBoot::BootSceneKey);
    if (!std::filesystem::is_regular_file(bootScene))
        throw std::runtime_error("no boot scene in the asset folder " + assets.Root().string() + " (" +
                                 bootScene.string() + " is missing)");
}

void Application::StartServices() {
    auto& device = m_Loop->Service<Engine::Device>();
    if (m_Options.dataDir)
        device.SetDataFolder(*m_Options.dataDir);
    const std::filesystem::path& data = device.DataFolder();
    // Without its store the game would lose the player's progress at the end of the run; a
    // store that can only be read still gives the player what was kept, and says so.
    m_Loop->Service<Engine::DeviceStore>().OpenOrFail(data / "store.db");
    if (m_Options.seed)
        m_Loop->Service<UI::Game::GameRandom>().Seed(*m_Options.seed);

    if (m_Options.sdk == "simulated-native")
        Orvane::Sdk::Desktop::InstallDesktopSdk(m_Options.adSettings);
    m_Server = std::make_unique<ServerConnection>(m_Options, data);
    Engine::Log::Info(m_Server->Describe());

    // Headless frames are still drawn offscreen, so text is measured with the real fonts and a
    // screenshot shows exactly what a window would.
    m_Loop->Service<Engine::Renderer>().Open(
        m_Options.headless ? Engine::RenderTargetOptions{Engine::RenderTargetKind::Offscreen}
                           : WindowOptions());
    // The window's events: presses and touches, typing, closing, resizing.
    if (!m_Options.headless)
        m_Loop->Service<Engine::InputSystem>();
    // Runs on the virtual clock keep the silent backend: sounds keep their time, nothing is heard.
    if (!m_Options.VirtualClock())
        m_Loop->Service<Engine::AudioSystem>().OpenDevice();
}

Engine::RenderTargetOptions Application::WindowOptions() const {
    Engine::RenderTargetOptions window{Engine::RenderTargetKind::Window};
    window.gpu = m_Options.gpu;
    window.iconFile = m_Loop->Service<Engine::AssetSystem>().FileOf(WindowIconKey).string();
    if (const auto kept = WindowState::Load(Engine::DataFolder::StatePath() / WindowState::FileName)) {
        window.width = kept->width;
        window.height = kept->height;
    }
    return window;
}

void Application::KeepWindowSize() const {
    const Engine::RenderTarget* target = m_Loop->Service<Engine::Renderer>().Target();
    if (!target || target->Kind() != Engine::RenderTargetKind::Window)
        return;
    const SDL_Point size = target->WindowSize();
    try {
        WindowState::Save(Engine::DataFolder::StatePath() / WindowState::FileName, {size.x, size.y});
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("the window's size is not kept: ") + error.what());
    }
}

void Application::SaveAndStop() {
    KeepWindowSize();
    Engine::DeviceStore& store = m_Loop->Service<Engine::DeviceStore>();
    // The last chance to keep the session: a player must not believe it was kept.
    if (store.IsPersistent() && !store.Save())
        throw std::runtime_error("this session's progress could not be saved to " + store.Path().string() +
                                 " (" + store.SaveError() + ")");
}

int Application::Run() {
    // First of all: without its assets the game has nothing to show.
    OpenAssets();
    StartServices();
    // Only once start-up can no longer fail, so a failure is the one line main() prints.
    Engine::Log::Info("assets: " + m_Loop->Service<Engine::AssetSystem>().Root().string());
    // The boot scene brings up the rest: the page manager, the controllers, the loading page.
    GameBoot::LoadBootScene().Forget();
    int status = 0;
    if (m_Options.automation) {
        GameProbe probe(*m_Loop);
        Automation automation(*m_Loop, probe);
        status = automation.Run(std::cin, std::cout);
    } else if (m_Options.headless) {
        m_Loop->RunFrames(m_Options.frames);
    } else {
        m_Loop->Run();
    }
    SaveAndStop();
    return status;
}

} // namespace Tesselle::App
