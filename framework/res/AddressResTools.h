#pragma once

#include "engine/assets/AssetPointer.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture.h"
#include "framework/res/ResUtility.h"
#include "framework/res/ResourceLocations.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace KorvoFramework::Res {

using TemplateAsset = Engine::AssetPointer<Engine::Prefab>;

// The framework's one door to the asset system. The short-path operations turn an address
// into its key (ResUtility); the key operations load by full key. Loads complete on a later
// frame on the main thread; a key that cannot be loaded — no file, or a file that does not
// read — completes with none (the reason is logged), never with an error.
class AddressResTools {
public:
    template <class T> using Callback = std::function<void(const Engine::AssetPointer<T>&)>;

    // ---- by address
    static Engine::Task<TemplateAsset> LoadTemplate(std::string path);
    // The texture at "path.ext".
    static Engine::Task<Engine::AssetPointer<Engine::Texture>> LoadTexuture(std::string path,
                                                                            std::string ext);
    static Engine::Task<Engine::AssetPointer<Engine::SpriteAtlas>> LoadAtlas(std::string path);
    template <class T>
    static Engine::Task<Engine::AssetPointer<T>> LoadAsset(std::string path, Callback<T> callback = {}) {
        return LoadAssetAsync<T>(ResUtility::GetAddressAssetPath(path), std::move(callback));
    }
    static Engine::Task<void> LoadScene(std::string path);
    // A copy of the template under `parent` (a root of the active scene without one).
    static Engine::Task<Engine::GameObject*> Instantiate(std::string path,
                                                         Engine::Ref<Engine::GameObject> parent = {});
    // A template from the built-in resources ("Common/UIBlock"), at once; none when missing.
    static TemplateAsset LoadResourceTemplate(const std::string& path);

    static void Release(const std::shared_ptr<const void>& asset);
    static void ReleaseInstance(Engine::GameObject& instance);

    // ---- by key
    // The asset, or none; `callback` then hears the same value.
    template <class T>
    static Engine::Task<Engine::AssetPointer<T>> LoadAssetAsync(std::string key, Callback<T> callback = {});
    // Every asset at the locations of `key` (see LoadResourceLocationsAsync), in their order,
    // each as it loads told to `callback`; locations that do not load as T are left out.
    template <class T>
    static Engine::Task<std::vector<Engine::AssetPointer<T>>> LoadAssetsAsync(std::string key,
                                                                              Callback<T> callback = {});
    static Engine::Task<ResourceLocations> LoadResourceLocationsAsync(std::string label);
    static Engine::Task<Engine::GameObject*> InstantiateAsync(std::string key,
                                                              Engine::Ref<Engine::GameObject> parent);
    static Engine::Task<void> LoadSceneAsync(std::string key);

private:
    static Engine::AssetSystem& Assets() { return Engine::MainLoop::Get().Service<Engine::AssetSystem>(); }
    static void LogLoadFailure(const std::string& key, const std::exception_ptr& error);

    template <class T>
    static Engine::Task<void> CompleteLoad(std::string key, Callback<T> callback,
                                           Engine::TaskCompletionSource<Engine::AssetPointer<T>> source);
};

template <class T>
Engine::Task<void>
AddressResTools::CompleteLoad(std::string key, Callback<T> callback,
                              Engine::TaskCompletionSource<Engine::AssetPointer<T>> source) {
    Engine::AssetPointer<T> asset;
    try {
        Engine::Task<Engine::AssetPointer<T>> loading = Assets().template LoadAsync<T>(key);
        asset = co_await loading;
    } catch (...) {
        LogLoadFailure(key, std::current_exception());
    }
    source.TrySetResult(asset);
    if (callback)
        callback(asset);
}

template <class T>
Engine::Task<Engine::AssetPointer<T>> AddressResTools::LoadAssetAsync(std::string key, Callback<T> callback) {
    Engine::TaskCompletionSource<Engine::AssetPointer<T>> source;
    CompleteLoad<T>(std::move(key), std::move(callback), source).Forget();
    return source.GetTask();
}

template <class T>
Engine::Task<std::vector<Engine::AssetPointer<T>>> AddressResTools::LoadAssetsAsync(std::string key,
                                                                                    Callback<T> callback) {
    Engine::Task<ResourceLocations> listing = LoadResourceLocationsAsync(std::move(key));
    ResourceLocations locations = co_await listing;
    std::vector<Engine::AssetPointer<T>> assets;
    for (const std::string& location : locations.keys) {
        Engine::Task<Engine::AssetPointer<T>> loading = LoadAssetAsync<T>(location, callback);
        Engine::AssetPointer<T> asset = co_await loading;
        if (asset)
            assets.push_back(std::move(asset));
    }
    co_return assets;
}

} // namespace KorvoFramework::Res
