#pragma once

#include "engine/assets/AssetReadContext.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <string>

namespace Engine {

class Prefab;
class World;

// Makes the template objects of a prefab file (one object) or a scene file ({"roots": [...]})
// in three steps: the objects and their components, then the assets they refer to, then
// every field (so that a reference may name an object written later in the file). Throws
// AssetFormatError naming `file` and the JSON pointer of what is wrong.
std::shared_ptr<const Prefab> BuildPrefab(World& world, const std::string& key, const JsonValue& json,
                                          const std::string& file, bool isScene,
                                          AssetReadContext::Loader load);

} // namespace Engine
