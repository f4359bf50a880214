#pragma once

#include <string>

namespace Tesselle::UI {

// Game-side UI helpers: avatars and the phone models with a notch.
struct GameUIUtils {
    // Whether this device is one of the full-screen phones whose notch and home bar the UI
    // keeps clear of.
    static bool IsIPhoneFullScreen();
    static bool IsIPhoneFullScreen(const std::string& deviceModel);
};

} // namespace Tesselle::UI
