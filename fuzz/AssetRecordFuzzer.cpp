// Feeds a JSON text to the readers of the asset system's data records: animation clips, sprite
// settings and atlases, and the game's own config assets. A wrong file must fail with
// AssetFormatError; a clip that reads is then played the way the Animation component plays it
// (length, wrapped time, every curve at and between its keys, events over ten seconds), which
// must neither crash nor hang.
#include "fuzz/FuzzTarget.h"
#include "fuzz/GameLoop.h"

#include "engine/assets/RecordReader.h"
#include "engine/assets/SpriteFiles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimationClip.h"
#include "framework/settings/ProjectSettings.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/ComboAnimConfig.h"
#include "game/board/GamePropConfig.h"
#include "game/upgrade/UpgradeLevelConfig.h"

#include <memory>
#include <string>

namespace {

using namespace Tesselle;

template <class T> std::shared_ptr<T> Read(const Engine::JsonValue& json) {
    try {
        return Engine::ReadRecord<T>(
            json, "Fuzz.asset", Fuzz::GameLoop().Service<Engine::ComponentRegistry>(),
            [](std::type_index, const std::string&) { return std::shared_ptr<const void>(); });
    } catch (const Engine::AssetFormatError&) {
        return nullptr;
    }
}

void Play(const Engine::AnimationClip& clip) {
    (void)clip.Length();
    for (const double playTime : {0.0, 0.25, 1.0, 10.0, 1e6})
        (void)clip.ClipTime(playTime);
    for (const Engine::AnimationCurve& curve : clip.curves) {
        for (const Engine::Keyframe& key : curve.keys) {
            (void)curve.Evaluate(key.time);
            (void)curve.Evaluate(key.time + 0.01f);
        }
    }
    std::unique_ptr<Engine::GameObject> root = Fuzz::GameLoop().Service<Engine::World>().NewObject("Root");
    clip.Sample(*root, 0.5f);
    clip.FireEvents(*root, 0.0, 10.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::JsonValue json = Engine::JsonValue::parse(Fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded())
        return 0;
    if (const auto clip = Read<Engine::AnimationClip>(json))
        Play(*clip);
    (void)Read<Engine::SpriteSettings>(json);
    (void)Read<Engine::AtlasFile>(json);
    (void)Read<UI::Game::CleanBlockConfig>(json);
    (void)Read<UI::Game::ComboAnimConfig>(json);
    (void)Read<UI::Game::GamePropConfig>(json);
    (void)Read<Upgrade::UpgradeLevelConfig>(json);
    (void)Read<KorvoFramework::Settings::ProjectSettings>(json);
    return 0;
}
