#pragma once

#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

// What the game runs on. This build runs on desktop Linux only.
struct PlatformInfo {
    static RuntimePlatform Platform() { return RuntimePlatform::LinuxDesktop; }
    static bool IsMobile() { return false; }
    static std::string Name() { return "linux"; }
};

} // namespace Engine
