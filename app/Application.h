#pragma once

#include "app/AppOptions.h"
#include "engine/render/RenderTarget.h"

#include <memory>

namespace Engine {
class MainLoop;
}

namespace Tesselle::App {

class ServerConnection;

// One run of the game: the main loop and its services, the server connection, the target
// the frames are drawn on, and the boot scene; then the loop until the player quits (or the
// automation says "quit").
class Application {
public:
    // The window's icon among the game's assets.
    static constexpr const char* WindowIconKey = "Assets/AddressAssets/Common/Textures/app_icon.png";

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the game; returns the process exit status. Throws when start-up fails (a bad
    // configuration, no usable asset folder, a data folder that cannot be made or written, a
    // store that cannot be opened, a window that cannot open).
    int Run();

private:
    // Points the asset system at the asset folder; throws when there is none or it has no boot
    // scene, rather than opening an empty window.
    void OpenAssets();
    void StartServices();
    // The window's options: its kept size, its icon.
    Engine::RenderTargetOptions WindowOptions() const;
    // Keeps the window's size for the next run; a failure is only a warning.
    void KeepWindowSize() const;
    void SaveAndStop();

    AppOptions m_Options;
    std::unique_ptr<Engine::MainLoop> m_Loop;
    std::unique_ptr<ServerConnection> m_Server;
};

} // namespace Tesselle::App
