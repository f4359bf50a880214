#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/FieldList.h"

#include <filesystem>
#include <string>

namespace Engine {

// An image file that the renderer makes into a texture when it first draws it. Headless,
// only its size is known (read from the file's header).
struct Texture {
    std::string key;
    std::filesystem::path file;
    Vector2 size;
};

template <> inline constexpr bool IsAssetType<Texture> = true;

} // namespace Engine
