#pragma once

namespace Tesselle::UI::Common {

// Presses of a popup's confirm button closer together than this (real time) count once.
inline constexpr double ConfirmThrottleSeconds = 0.5;

} // namespace Tesselle::UI::Common
