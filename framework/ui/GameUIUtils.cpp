/*
 * Fetches avatar pictures and recognises certain phone models. GetAvatarSprite downloads the
 * picture, has SpriteFromDownload store it and wrap it in a sprite, and falls through to the
 * default avatar whenever one of those steps yields nothing. Failures on the way are logged as
 * warnings.
 */
#include "framework/ui/GameUIUtils.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/PngInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/crypto/Md5.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "framework/res/AddressResTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Tesselle::UI {
namespace {

// Keeps the downloaded picture as a file (textures are drawn from files) and makes a sprite
// of all of it; none when it is no PNG or cannot be kept.
SpriteAsset SpriteFromDownload(const std::string& url, const std::string& bytes) {
    const std::filesystem::path folder =
        Engine::MainLoop::Get().Service<Engine::Device>().DataFolder() / "Avatars";
    // The digest turns an address of any length and characters into a plain file name; the same
    // address maps to the same file, which a later download overwrites.
    const std::filesystem::path file = folder / (Engine::Md5::HexDigest(url) + ".png");
    try {
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the size is read back from the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        auto texture = std::make_shared<Engine::Texture>();
        texture->key = url;
        texture->file = file;
        // An exception here or in the steps above ends in the catch below, which turns it into a
        // null sprite.
        texture->size = Engine::ReadPngSize(file);
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = file.stem().string();
        sprite->texture = texture;
        sprite->rect = {0, 0, texture->size.x, texture->size.y};
        sprite->pivot = {0, 0};
        return sprite;
    } catch (const std::exception& error) {
        Engine::Log::Warning("Avatar " + url + " is no usable picture: " + error.what());
        return nullptr;
    }
}

} // namespace

Engine::Task<SpriteAsset> GameUIUtils::GetDefaultAvatarSprite() {
    return KorvoFramework::Res::AddressResTools::LoadAsset<Engine::Sprite>(DefaultAvatarAddress);
}

// The address is taken by value so that the coroutine owns it; a reference could dangle once the
// download suspends.
Engine::Task<SpriteAsset> GameUIUtils::GetAvatarSprite(std::string url) {
    if (!url.empty()) {
        Engine::Task<Engine::HttpResponse> download =
            Engine::MainLoop::Get().Service<Engine::HttpClient>().Get(url);
        Engine::HttpResponse response = co_await download;
        if (response.IsSuccess()) {
            // A null sprite does not return here but drops through to the default avatar.
            if (SpriteAsset sprite = SpriteFromDownload(url, response.body))
                co_return sprite;
        } else {
            // Without a network error the status is reported instead, such as "HTTP 404".
            Engine::Log::Warning(
                "Avatar " + url + " could not be downloaded: " +
                (response.IsNetworkError() ? response.error : "HTTP " + std::to_string(response.status)));
        }
    }
    Engine::Task<SpriteAsset> fallback = GetDefaultAvatarSprite();
    co_return co_await fallback;
}

bool GameUIUtils::IsIPhoneFullScreen() {
    return IsIPhoneFullScreen(Engine::MainLoop::Get().Service<Engine::Device>().Model());
}

bool GameUIUtils::IsIPhoneFullScreen(const std::string& deviceModel) {
    // Models are matched whole, as the number before the comma is not enough: "iPhone10,3" is
    // listed but "iPhone10,1" is not.
    static const char* const fullScreenModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
                                                   "iPhone11,6", "iPhone12,1", "iPhone12,3", "iPhone12,5"};
    return std::any_of(std::begin(fullScreenModels), std::end(fullScreenModels),
                       [&](const char* model) { return deviceModel == model; });
}

} // namespace Tesselle::UI
