#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>

namespace Engine {

// "#RRGGBB" or "#RRGGBBAA" (either case); nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

} // namespace Engine
