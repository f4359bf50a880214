#pragma once

#include "engine/core/Color.h"

#include <SDL_pixels.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// A colour of 0..1 floats as SDL's bytes.
inline SDL_Color ToSdlColor(Color color) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

} // namespace Engine
