#pragma once

#include "sdk/desktop/DesktopAdSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Tesselle::App {

// The run mode and settings chosen on the command line.
struct AppOptions {
    bool headless = false;
    bool automation = false;
    bool gpu = false;
    // No server at all. Otherwise the server is the one configured (command line, environment,
    // config file) or, when none is, the reference server embedded in this process.
    bool offline = false;
    std::optional<std::string> serverUrl;
    std::optional<std::string> timeUrl;
    std::optional<std::string> secret;
    std::optional<std::string> packageName;
    std::optional<std::string> caFile;
    std::optional<std::string> configFile;
    std::optional<std::string> dataDir;
    // The asset folder; none to look beside the program, under its install prefix, then in the
    // source tree it was built from (Engine::AssetRoot).
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint32_t> seed;
    // Headless without automation: how many frames to run before exiting.
    int frames = 600;
    // Which ads run: "simulated" (the ad bridge's own, which play at once) or "simulated-native"
    // (the SDK-backed path against the desktop stand-in of the native SDK).
    std::string sdk = "simulated";
    Orvane::Sdk::Desktop::DesktopAdSettings adSettings;

    // Headless runs and automation run on the virtual clock: time moves by frames, not by the wall.
    bool VirtualClock() const { return headless || automation; }
};

// Parses the command line. Returns the exit status when the program should stop at once
// (--help, --version, a bad option), none to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

} // namespace Tesselle::App
