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
    // configuration, no usable asset folder, a data folder that cannot be made, a store file
    // that cannot be read, a window that cannot open), and when the store cannot save the
    // session at the end. A read-only data folder or store and an embedded server that cannot
    // start are no such failures: the game plays with what it has and says so.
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
    // Throws, naming the store's file, when the session cannot be saved.
    void SaveAndStop();

    AppOptions m_Options;
    std::unique_ptr<Engine::MainLoop> m_Loop;
    std::unique_ptr<ServerConnection> m_Server;
};

} // namespace Tesselle::App
