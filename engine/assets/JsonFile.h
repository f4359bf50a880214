#pragma once

#include "engine/scene/FieldTraits.h"

#include <filesystem>

namespace Engine {

// Reads a JSON file. Throws AssetFormatError naming the file and, for a syntax error, the
// line and column where reading stopped (the end of the first token that does not fit).
JsonValue ReadJsonFile(const std::filesystem::path& file);

} // namespace Engine
