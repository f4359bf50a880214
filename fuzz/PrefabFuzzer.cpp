// Feeds a JSON text to the prefab and scene loader with every game component registered, then
// makes a copy of what it built, the way the game instantiates a prefab or puts a scene in
// place. A file that is wrong must fail with AssetFormatError (or, on a copy, the FieldError
// of a missing required reference), naming where; anything else escaping is a finding.
#include "fuzz/FuzzTarget.h"
#include "fuzz/GameLoop.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/scene/FieldError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>

namespace {

using namespace Tesselle;

void Copy(const Engine::Prefab& prefab, bool isScene) {
    if (isScene) {
        (void)prefab.CopyRoots();
        return;
    }
    Engine::GameObject* copy = prefab.Instantiate();
    Engine::Destroy(*copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::JsonValue json = Engine::JsonValue::parse(Fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded())
        return 0;
    Engine::World& world = Fuzz::GameLoop().Service<Engine::World>();
    const bool isScene = json.is_object() && json.contains("roots");
    try {
        const std::shared_ptr<const Engine::Prefab> prefab = Engine::BuildPrefab(
            world, "Fuzz", json, "Fuzz.prefab", isScene,
            [](std::type_index, const std::string&) { return std::shared_ptr<const void>(); });
        Copy(*prefab, isScene);
    } catch (const Engine::AssetFormatError&) {
    } catch (const Engine::FieldError&) {
    }
    world.CollectDestroyed();
    return 0;
}
