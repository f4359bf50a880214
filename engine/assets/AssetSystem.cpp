/*
 * Turns a pair of asset kind and key into a shared asset, running the loader registered for that
 * kind unless the cache still knows a living copy. The public tasks wait one frame and then go
 * through the same synchronous load that dependencies use, so one file may load others
 * recursively. The cache refers to assets weakly and adds an owning pointer with a count just for
 * loads that must be given back. Prefabs and scenes loaded to be copied are not held that way;
 * their copies keep them alive instead.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/PngInfo.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/assets/SpriteFiles.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

AssetSystem::AssetSystem(MainLoop& loop) : m_World(loop.Service<World>()), m_Registry(m_World.Registry()) {
    AddBuiltInLoaders();
}

AssetSystem::~AssetSystem() = default;

// Keys mean other files under a new root, so the cache is emptied with its holds and counts.
// Releasing an asset loaded before this finds no entry and only logs the warning.
void AssetSystem::SetRoot(std::filesystem::path root) {
    m_Root = std::move(root);
    m_Cache.clear();
}

std::filesystem::path AssetSystem::FileOf(std::string_view key) const {
    return AssetKey::FileOf(m_Root, key);
}

// Dependencies go through Load and not LoadHeld, so they add no count that someone would have to
// release; whoever receives the pointer keeps the asset alive.
AssetReadContext::Loader AssetSystem::DependencyLoader() {
    return [this](std::type_index kind, const std::string& key) { return Load(kind, key); };
}

// The loaders that capture this stay valid because the system can be neither copied nor moved.
void AssetSystem::AddBuiltInLoaders() {
    m_Loaders[typeid(JsonValue)] = [](const std::string&, const std::filesystem::path& file) {
        return std::shared_ptr<const void>(std::make_shared<const JsonValue>(ReadJsonFile(file)));
    };
    m_Loaders[typeid(Texture)] = [](const std::string& key, const std::filesystem::path& file) {
        return std::shared_ptr<const void>(
            std::make_shared<const Texture>(Texture{key, file, ReadPngSize(file)}));
    };
    m_Loaders[typeid(Sprite)] = [this](const std::string& key, const std::filesystem::path& file) {
        return LoadSprite(key, file);
    };
    m_Loaders[typeid(SpriteAtlas)] = [this](const std::string& key, const std::filesystem::path& file) {
        return LoadAtlas(key, file);
    };
    m_Loaders[typeid(AnimationClip)] = [this](const std::string& key, const std::filesystem::path& file) {
        auto clip =
            ReadRecord<AnimationClip>(ReadJsonFile(file), file.string(), m_Registry, DependencyLoader());
        if (clip->name.empty())
            clip->name = AssetKey::Stem(key);
        return std::shared_ptr<const void>(std::move(clip));
    };
    m_Loaders[typeid(AudioClip)] = [](const std::string&, const std::filesystem::path& file) {
        try {
            return std::shared_ptr<const void>(AudioClip::FromFile(file));
        } catch (const std::runtime_error& error) {
            // The clip's own error is rethrown as a format error so that it names the file, as
            // with other assets.
            throw AssetFormatError(file.string(), "", error.what());
        }
    };
    m_Loaders[typeid(Prefab)] = [this](const std::string& key, const std::filesystem::path& file) {
        // Scenes and prefabs share one kind and one loader; the extension alone decides which
        // shape the file must have.
        const bool isScene = file.extension() == SceneExtension;
        return std::shared_ptr<const void>(
            BuildPrefab(m_World, key, ReadJsonFile(file), file.string(), isScene, DependencyLoader()));
    };
}

std::shared_ptr<const void> AssetSystem::LoadSprite(const std::string& key,
                                                    const std::filesystem::path& file) {
    // The same key names both the sprite and its texture. The kind is part of the cache key, so
    // this nested load neither finds the unfinished sprite nor counts as a cycle.
    auto texture = std::static_pointer_cast<const Texture>(Load(typeid(Texture), key));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = AssetKey::Stem(key);
    sprite->texture = texture;
    sprite->rect = {0, 0, texture->size.x, texture->size.y};
    std::filesystem::path settingsFile = file;
    // Appends to the whole name, so "x.png" has its settings in "x.png.json". Without that file
    // the sprite covers the full image and keeps its default pivot, border and scale.
    settingsFile += ".json";
    if (std::filesystem::exists(settingsFile)) {
        auto settings = ReadRecord<SpriteSettings>(ReadJsonFile(settingsFile), settingsFile.string(),
                                                   m_Registry, DependencyLoader());
        sprite->pivot = settings->pivot;
        sprite->border = settings->border;
        sprite->pixelsPerUnit = settings->pixelsPerUnit;
    }
    return sprite;
}

std::shared_ptr<const void> AssetSystem::LoadAtlas(const std::string& key,
                                                   const std::filesystem::path& file) {
    auto atlas = ReadRecord<AtlasFile>(ReadJsonFile(file), file.string(), m_Registry, DependencyLoader());
    // The image lies beside the atlas file.
    const std::string folder = key.substr(0, key.rfind('/') + 1);
    // For "UI/Slot.atlas" the folder is "UI/". A key without a slash gives an empty folder, since
    // npos + 1 wraps to 0. The sprites cut from the atlas all share this one texture.
    auto texture = std::static_pointer_cast<const Texture>(Load(typeid(Texture), folder + atlas->texture));
    if (!texture)
        throw AssetFormatError(file.string(), "/texture", "its image " + atlas->texture + " is missing");
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (const AtlasCell& cell : atlas->sprites) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = cell.name;
        sprite->texture = texture;
        sprite->rect = cell.rect;
        sprite->pivot = cell.pivot;
        sprite->border = cell.border;
        sprite->pixelsPerUnit = atlas->pixelsPerUnit;
        sprites.push_back(std::move(sprite));
    }
    return std::make_shared<const SpriteAtlas>(std::move(sprites));
}

// Looks in the cache, then either picks a cell from an atlas or runs a loader on a file. A missing
// asset gives null and is not cached, so the next request looks again and warns again, while a
// malformed file throws.
std::shared_ptr<const void> AssetSystem::Load(std::type_index kind, const std::string& key) {
    const CacheKey cacheKey{kind, key};
    // An entry may outlive its asset. When the weak pointer has expired, the load goes on as if
    // there were no entry and refreshes it at the end.
    if (auto cached = m_Cache.find(cacheKey); cached != m_Cache.end())
        if (auto alive = cached->second.asset.lock())
            return alive;
    std::shared_ptr<const void> asset;
    // "Slot.atlas#slot_light_on" loads "Slot.atlas" as an atlas and asks it for "slot_light_on".
    // For other kinds a '#' is left in the key.
    const std::size_t hash = key.find('#');
    if (kind == typeid(Sprite) && hash != std::string::npos) {
        // One cell of an atlas.
        auto atlas =
            std::static_pointer_cast<const SpriteAtlas>(Load(typeid(SpriteAtlas), key.substr(0, hash)));
        if (!atlas)
            return nullptr;
        asset = atlas->GetSprite(key.substr(hash + 1));
        if (!asset) {
            Log::Warning("asset not found: " + key + " (the atlas has no such sprite)");
            return nullptr;
        }
    } else {
        const std::filesystem::path file = FileOf(key);
        if (!std::filesystem::is_regular_file(file)) {
            Log::Warning("asset not found: " + key);
            return nullptr;
        }
        auto loader = m_Loaders.find(kind);
        if (loader == m_Loaders.end())
            throw std::logic_error("no loader for assets of this type: " + key);
        // A kind and key already in the set is still being loaded further up the call stack. If
        // prefab A needs B and B needs A, the second request for A stops here instead of recursing
        // without end.
        if (!m_Loading.insert(cacheKey).second)
            throw AssetFormatError(file.string(), "", "it refers to itself through its dependencies");
        try {
            asset = loader->second(key, file);
        } catch (...) {
            // The mark must go on failure too, or the next attempt at this asset would be reported
            // as referring to itself.
            m_Loading.erase(cacheKey);
            throw;
        }
        m_Loading.erase(cacheKey);
    }
    m_Cache[cacheKey].asset = asset;
    return asset;
}

// Each successful call adds one to the count that Release takes down, so two loads need two
// releases. Load has just made or found the entry, and a failed load leaves no count behind.
std::shared_ptr<const void> AssetSystem::LoadHeld(std::type_index kind, const std::string& key) {
    std::shared_ptr<const void> asset = Load(kind, key);
    if (asset) {
        Entry& entry = m_Cache[{kind, key}];
        entry.held = asset;
        ++entry.loads;
    }
    return asset;
}

// The key is taken by value because the coroutine goes on after the caller's argument may be gone.
Task<std::shared_ptr<const void>> AssetSystem::LoadLater(std::type_index kind, std::string key, bool held) {
    // Every load completes on a later frame, loaded or not, as a load from a package would.
    co_await NextFrame();
    co_return held ? LoadHeld(kind, key) : Load(kind, key);
}

void AssetSystem::Release(const std::shared_ptr<const void>& asset) {
    for (auto& [key, entry] : m_Cache) {
        // Entries that are not held have a null pointer, so a null asset would match them; the
        // second test rules that out.
        if (entry.held != asset || !asset)
            continue;
        // The entry itself stays, and its weak pointer still finds the asset for as long as some
        // user keeps it.
        if (--entry.loads == 0)
            entry.held.reset();
        return;
    }
    Log::Warning("released an asset that is not held by the asset system");
}

Task<GameObject*> AssetSystem::InstantiateAsync(std::string key, Ref<GameObject> parent) {
    // Noted before the wait, because afterwards an empty parent could mean either that none was
    // given or that it was destroyed meanwhile. The first case makes a root object, the second
    // makes nothing.
    const bool wantsParent = static_cast<bool>(parent);
    auto loaded = co_await LoadLater(typeid(Prefab), key, false);
    auto prefab = std::static_pointer_cast<const Prefab>(loaded);
    if (!prefab)
        co_return nullptr;
    if (wantsParent && !parent) {
        Log::Warning("not instantiating " + key + ": its parent was destroyed while it loaded");
        co_return nullptr;
    }
    co_return prefab->Instantiate(parent.Get());
}

void AssetSystem::ReleaseInstance(GameObject& instance) {
    Destroy(instance);
}

Task<void> AssetSystem::LoadSceneAsync(std::string key) {
    auto loaded = co_await LoadLater(typeid(Prefab), key, false);
    auto scene = std::static_pointer_cast<const Prefab>(loaded);
    if (!scene)
        co_return;
    // A ".prefab" file loads as the same kind, so the extension has to be checked to refuse it
    // here.
    if (scene->RootCount() == 0 || std::filesystem::path(key).extension() != SceneExtension)
        throw std::invalid_argument(key + " is not a scene file");
    m_World.LoadScene(AssetKey::Stem(key), [&scene] { return scene->CopyRoots(); });
}

} // namespace Engine
