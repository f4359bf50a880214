#pragma once

#include "engine/core/PlatformInfo.h"

namespace KorvoFramework {

// Which platform this build targets, for code that must differ per platform.
struct CommonDefine {
    static constexpr bool IsEditor = false;
    static inline const bool IsIos = Engine::PlatformInfo::Platform() == Engine::RuntimePlatform::IPhone;
    static inline const bool IsAndroid = Engine::PlatformInfo::Platform() == Engine::RuntimePlatform::Android;
};

} // namespace KorvoFramework
