/*
 * Turns short paths into full keys through ResUtility and hands the work to the current main
 * loop's asset system. Templates, textures and atlases go through LoadAssetAsync, whose
 * CompleteLoad catches a failure, has it logged here and yields an empty asset. Listing a label
 * looks at the file system instead, and LoadAssetsAsync then loads the listed keys one by one.
 */
#include "framework/res/AddressResTools.h"

#include "engine/scene/GameObject.h"
#include "engine/task/Waits.h"
#include "framework/core/ExceptionText.h"

#include <algorithm>
#include <filesystem>

namespace KorvoFramework::Res {

Engine::Task<TemplateAsset> AddressResTools::LoadTemplate(std::string path) {
    return LoadAssetAsync<Engine::Prefab>(ResUtility::GetAddressTemplatePath(path));
}

Engine::Task<Engine::AssetPointer<Engine::Texture>> AddressResTools::LoadTexuture(std::string path,
                                                                                  std::string ext) {
    // The extension is joined before the key is built: "icons/coin" with "png" passes
    // "icons/coin.png" to ResUtility.
    return LoadAssetAsync<Engine::Texture>(ResUtility::GetAddressAssetPath(path + "." + ext));
}

Engine::Task<Engine::AssetPointer<Engine::SpriteAtlas>> AddressResTools::LoadAtlas(std::string path) {
    return LoadAssetAsync<Engine::SpriteAtlas>(ResUtility::GetAddressAtlasPath(path));
}

Engine::Task<void> AddressResTools::LoadScene(std::string path) {
    return LoadSceneAsync(ResUtility::GetAddressScenePath(path));
}

Engine::Task<Engine::GameObject*> AddressResTools::Instantiate(std::string path,
                                                               Engine::Ref<Engine::GameObject> parent) {
    return InstantiateAsync(ResUtility::GetAddressTemplatePath(path), std::move(parent));
}

// The path goes to the asset system as given, with no ResUtility step.
TemplateAsset AddressResTools::LoadResourceTemplate(const std::string& path) {
    return Assets().LoadResource<Engine::Prefab>(path);
}

void AddressResTools::Release(const std::shared_ptr<const void>& asset) {
    Assets().Release(asset);
}

void AddressResTools::ReleaseInstance(Engine::GameObject& instance) {
    Assets().ReleaseInstance(instance);
}

Engine::Task<ResourceLocations> AddressResTools::LoadResourceLocationsAsync(std::string label) {
    // The listing is made at once; it completes on the next frame, as a request would.
    ResourceLocations locations;
    const std::filesystem::path place = Assets().FileOf(label);
    std::error_code error;
    // The error_code overloads answer false for a missing place, so a label with nothing behind it
    // gives an empty list.
    if (std::filesystem::is_regular_file(place, error)) {
        locations.keys.push_back(label);
    } else if (std::filesystem::is_directory(place, error)) {
        // Keys keep the label as prefix and use forward slashes on every platform: label "icons"
        // and file "ui/coin.png" below it give "icons/ui/coin.png".
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place))
            if (entry.is_regular_file())
                locations.keys.push_back(label + "/" +
                                         entry.path().lexically_relative(place).generic_string());
        // Directory iteration has no specified order; sorting fixes the order in which
        // LoadAssetsAsync loads. It compares text, so "icons/10.png" comes before "icons/2.png".
        std::sort(locations.keys.begin(), locations.keys.end());
    }
    co_await Engine::NextFrame();
    co_return locations;
}

Engine::Task<Engine::GameObject*> AddressResTools::InstantiateAsync(std::string key,
                                                                    Engine::Ref<Engine::GameObject> parent) {
    return Assets().InstantiateAsync(std::move(key), std::move(parent));
}

Engine::Task<void> AddressResTools::LoadSceneAsync(std::string key) {
    return Assets().LoadSceneAsync(std::move(key));
}

void AddressResTools::LogLoadFailure(const std::string& key, const std::exception_ptr& error) {
    Engine::Log::Error("Asset " + key + " could not be loaded: " + ExceptionText(error));
}

} // namespace KorvoFramework::Res
