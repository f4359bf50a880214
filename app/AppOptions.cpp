/*
 * Declares the command-line options and writes what is given straight into the caller's
 * AppOptions. Each option is bound by reference, so a setting that is not mentioned keeps the
 * default it had on entry. Parsing also runs the value checks, which makes a bad value end the
 * program before anything else is started.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace Tesselle::App {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli("Tesselle: tap a group of same-coloured blocks to clear it.", "tesselle");
    // CLI11 handles --version and --help by throwing out of parse(), so both leave through the
    // same catch block as a bad option.
    cli.set_version_flag("--version", std::string(TESSELLE_VERSION));
    cli.add_flag("--headless", options.headless, "run without a window, on a virtual clock");
    cli.add_flag("--automation", options.automation,
                 "read one JSON command a line on stdin, answer one JSON line each; time moves only by "
                 "command (in a window too, which shows each frame)");
    cli.add_flag("--gpu", options.gpu, "draw the window with the GPU renderer instead of the software one");
    cli.add_flag("--offline", options.offline, "play without any server");
    cli.add_option("--server", options.serverUrl,
                   "the game server's base address (https, or http on loopback)");
    cli.add_option("--time-url", options.timeUrl, "the server clock's address (default: SERVER/dev/v1/now)");
    cli.add_option("--secret", options.secret, "the request-signing key (prefer SERVER_SECRET or --config)");
    cli.add_option("--package", options.packageName, "the package identifier sent to the server");
    cli.add_option("--ca-file", options.caFile,
                   "a PEM file of the certificate authorities to trust for the server")
        ->check(CLI::ExistingFile);
    cli.add_option("--config", options.configFile,
                   "a JSON file with SERVER_URL, SERVER_TIME_URL, SERVER_SECRET")
        ->check(CLI::ExistingFile);
    cli.add_option("--data-dir", options.dataDir, "where the store, logs and caches live");
    cli.add_option("--assets", options.assetsDir,
                   "the asset folder (default: assets beside the program, else its install prefix's "
                   "share/tesselle, else the source tree's)");
    cli.add_option("--seed", options.seed, "make every random choice repeatable");
    // Zero is refused here. capture_default_str() reads the bound field at this point, so the help
    // text shows the default set in AppOptions.
    cli.add_option("--frames", options.frames, "with --headless and no --automation: frames to run")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--sdk", options.sdk,
                   "the ads: simulated, or simulated-native for the SDK path on a desktop SDK")
        ->check(CLI::IsMember({"simulated", "simulated-native"}))
        ->capture_default_str();
    cli.add_option("--ad-seconds", options.adSettings.videoSeconds,
                   "with simulated-native: a full-screen ad's length")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // Unlike the ad's length, 0 is allowed: a load may take no time.
    cli.add_option("--ad-load-seconds", options.adSettings.loadSeconds,
                   "with simulated-native: how long a load takes")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    cli.add_flag("--ad-fail-loads", options.adSettings.failLoads,
                 "with simulated-native: every ad load fails");
    // Both options must already be registered, as they are looked up by name. Giving the two
    // together is then a parse error.
    cli.get_option("--offline")->excludes("--server");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help, the version or the error message, and gives 0 for the first two and a
        // nonzero status for a real error.
        return cli.exit(error);
    }
    return std::nullopt;
}

} // namespace Tesselle::App
