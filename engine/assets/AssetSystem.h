#pragma once

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetPointer.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/RecordReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class ComponentRegistry;
class GameObject;
class World;

// The per-loop asset system: an asset's key names a file under the asset folder
// ("Assets/AddressAssets/Game/GameConfig.asset" is <root>/AddressAssets/Game/GameConfig.asset;
// see AssetKey.h for what keys may hold). What loads, by the type asked for:
//   JsonValue       any JSON file, as it is
//   a record type   a JSON data record (see RecordReader.h)
//   Texture         a PNG (its size)
//   Sprite          a PNG ("x.png"), or one cell of an atlas ("Slot.atlas#slot_light_on")
//   SpriteAtlas     a ".atlas" file
//   AnimationClip   a ".anim" file
//   AudioClip       an MP3, WAV or Ogg file
//   Prefab          a ".prefab" file, or a ".scene" file of several roots
// Loads are Tasks that complete on a later frame. A key with no file completes with none and
// a warning naming the key; a malformed file fails the task with AssetFormatError naming the
// file and the place in it; a refused key fails it with std::invalid_argument. A loaded asset
// is shared: loading it again while it is held gives the same one. The built-in resources
// under <root>/Resources load at once, by path without extension ("Common/UIBlock").
class AssetSystem {
public:
    static constexpr std::string_view PrefabExtension = ".prefab";
    static constexpr std::string_view SceneExtension = ".scene";
    static constexpr std::string_view AtlasExtension = ".atlas";
    static constexpr std::string_view AnimationExtension = ".anim";

    explicit AssetSystem(MainLoop& loop);
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // The asset folder; the source tree's until set (AssetRoot finds a program's).
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return m_Root; }
    std::filesystem::path FileOf(std::string_view key) const;

    template <class T> Task<AssetPointer<T>> LoadAsync(std::string key);
    // Loads a prefab and makes a copy of it under `parent` (a root of the active scene when
    // none was given); none when the prefab is missing, or when the parent was destroyed
    // meanwhile (with a warning). The copy keeps the prefab loaded while it lives.
    Task<GameObject*> InstantiateAsync(std::string key, Ref<GameObject> parent = {});
    // Loads a ".scene" file and puts it in place of the loaded scene (World::LoadScene),
    // named after the file.
    Task<void> LoadSceneAsync(std::string key);
    // A built-in resource, now; none (with a warning) when there is no such file.
    template <class T> AssetPointer<T> LoadResource(std::string_view path);

    // Gives back one load of the asset: the system stops holding it once every load is given
    // back (its users may still hold it).
    void Release(const std::shared_ptr<const void>& asset);
    // Destroys a copy made by InstantiateAsync.
    void ReleaseInstance(GameObject& instance);

private:
    using Loader =
        std::function<std::shared_ptr<const void>(const std::string& key, const std::filesystem::path& file)>;
    struct Entry {
        std::weak_ptr<const void> asset;
        std::shared_ptr<const void> held;
        int loads = 0;
    };
    using CacheKey = std::pair<std::type_index, std::string>;

    void AddBuiltInLoaders();
    template <class T> void EnsureLoader();
    template <class T> static std::vector<std::string_view> ResourceExtensions();
    template <class T> static AssetPointer<T> Cast(std::shared_ptr<const void> asset) {
        return std::const_pointer_cast<typename AssetPointer<T>::element_type>(
            std::static_pointer_cast<const T>(asset));
    }

    // The asset, loaded now or found loaded; none when its file is missing.
    std::shared_ptr<const void> Load(std::type_index kind, const std::string& key);
    std::shared_ptr<const void> LoadHeld(std::type_index kind, const std::string& key);
    Task<std::shared_ptr<const void>> LoadLater(std::type_index kind, std::string key, bool held);
    AssetReadContext::Loader DependencyLoader();
    std::shared_ptr<const void> LoadSprite(const std::string& key, const std::filesystem::path& file);
    std::shared_ptr<const void> LoadAtlas(const std::string& key, const std::filesystem::path& file);

    World& m_World;
    ComponentRegistry& m_Registry;
    std::filesystem::path m_Root = AssetRoot::SourceTree();
    std::map<std::type_index, Loader> m_Loaders;
    std::map<CacheKey, Entry> m_Cache;
    std::set<CacheKey> m_Loading;
};

template <class T>
inline constexpr bool IsBuiltInAsset =
    std::is_same_v<T, JsonValue> || std::is_same_v<T, Texture> || std::is_same_v<T, Sprite> ||
    std::is_same_v<T, SpriteAtlas> || std::is_same_v<T, AnimationClip> || std::is_same_v<T, AudioClip> ||
    std::is_same_v<T, Prefab>;

template <class T> void AssetSystem::EnsureLoader() {
    // The built-in kinds have their loaders from the start; a record type gets one when first asked for.
    if constexpr (!IsBuiltInAsset<T>) {
        if (m_Loaders.count(typeid(T)))
            return;
        m_Loaders[typeid(T)] = [this](const std::string&,
                                      const std::filesystem::path& file) -> std::shared_ptr<const void> {
            return ReadRecord<T>(ReadJsonFile(file), file.string(), m_Registry, DependencyLoader());
        };
    }
}

template <class T> std::vector<std::string_view> AssetSystem::ResourceExtensions() {
    if constexpr (std::is_same_v<T, Prefab>)
        return {PrefabExtension};
    else if constexpr (std::is_same_v<T, Sprite> || std::is_same_v<T, Texture>)
        return {".png"};
    else if constexpr (std::is_same_v<T, SpriteAtlas>)
        return {AtlasExtension};
    else if constexpr (std::is_same_v<T, AnimationClip>)
        return {AnimationExtension};
    else if constexpr (std::is_same_v<T, AudioClip>)
        return {".mp3", ".wav", ".ogg"};
    else
        return {".asset", ".json"};
}

template <class T> Task<AssetPointer<T>> AssetSystem::LoadAsync(std::string key) {
    EnsureLoader<T>();
    std::shared_ptr<const void> asset = co_await LoadLater(typeid(T), std::move(key), true);
    co_return Cast<T>(std::move(asset));
}

template <class T> AssetPointer<T> AssetSystem::LoadResource(std::string_view path) {
    EnsureLoader<T>();
    const bool named = AssetKey::HasExtension(path);
    for (std::string_view extension : ResourceExtensions<T>()) {
        const std::string key = AssetKey::OfResource(path, named ? "" : extension);
        if (std::filesystem::exists(FileOf(key)))
            return Cast<T>(LoadHeld(typeid(T), key));
        if (named)
            break;
    }
    Log::Warning("built-in resource not found: " + std::string(path));
    return nullptr;
}

} // namespace Engine
