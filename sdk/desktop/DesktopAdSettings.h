#pragma once

namespace Orvane::Sdk::Desktop {

// How the desktop stand-in of the ad SDK behaves.
struct DesktopAdSettings {
    // How long a load takes on the SDK's thread, in seconds of real time.
    double loadSeconds = 1;
    // Every load answers with an error instead of ready.
    bool failLoads = false;
    // A full-screen ad's length, in seconds of game time (unscaled).
    double videoSeconds = 15;
    // From when the player may close a full-screen ad.
    double closableAfterSeconds = 5;
};

} // namespace Orvane::Sdk::Desktop
