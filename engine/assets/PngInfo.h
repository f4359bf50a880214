#pragma once

#include "engine/core/Vector2.h"

#include <filesystem>

namespace Engine {

// The width and height in a PNG file's header: all a headless load needs of it (the
// renderer decodes the pixels itself). Throws AssetFormatError for a file that is no PNG.
Vector2 ReadPngSize(const std::filesystem::path& file);

} // namespace Engine
