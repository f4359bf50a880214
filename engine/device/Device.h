#pragma once

#include "engine/core/MainLoop.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Reachability.h"
#include "engine/device/SystemClipboard.h"
#include "engine/device/UrlLauncher.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The per-loop device services: the data folder, the device id, the model, the clipboard,
// opening web pages, quitting and whether the internet can be reached. Main thread only.
class Device {
public:
    explicit Device(MainLoop& loop);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Puts the data folder elsewhere (the command line's --data-dir). Only before it is used:
    // throws std::logic_error afterwards, since the id was already read from the old one.
    void SetDataFolder(std::filesystem::path folder);
    // The data folder, made (0700) on first use.
    const std::filesystem::path& DataFolder();
    // Stable across runs: made once, kept in the data folder.
    const std::string& DeviceId();
    // What kind of machine this is, e.g. "Linux x86_64"; never an identifier.
    std::string Model() const;

    std::string ClipboardText() const { return m_Clipboard.Text(); }
    void SetClipboardText(const std::string& text) { m_Clipboard.SetText(text); }

    // Opens an http or https address in the browser; anything else is refused. See UrlLauncher.
    bool OpenUrl(const std::string& url) { return m_Launcher.Open(url); }
    // The program that opens addresses, for desktops without xdg-open (and tests).
    void SetUrlLauncher(std::vector<std::string> command) { m_Launcher.SetCommand(std::move(command)); }

    // Asks the main loop to stop after this frame.
    void Quit() { m_Loop.Quit(); }

    // The last known answer; never waits. By default any routable network interface counts.
    NetworkReachability InternetReachability() const { return m_Reachability->InternetReachability(); }
    // Judges reachability by the game server instead: reachable when a connection to it
    // opens (or is refused). A server on this machine is always reachable.
    void SetReachabilityTarget(const std::string& host, int port);
    Reachability& ReachabilityProbe() { return *m_Reachability; }

private:
    MainLoop& m_Loop;
    std::optional<std::filesystem::path> m_DataFolder;
    bool m_DataFolderUsed = false;
    std::optional<std::string> m_DeviceId;
    SystemClipboard m_Clipboard;
    UrlLauncher m_Launcher;
    std::unique_ptr<Reachability> m_Reachability;
    MainLoop::HandlerId m_ReapHandler;
};

} // namespace Engine
