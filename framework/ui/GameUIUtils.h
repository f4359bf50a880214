#pragma once

#include "engine/task/Task.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>

namespace Tesselle::UI {

using SpriteAsset = std::shared_ptr<const Engine::Sprite>;

// Game-side UI helpers: avatars and the phone models with a notch.
struct GameUIUtils {
    static constexpr const char* DefaultAvatarAddress = "Common/Textures/default_avatar.png";

    // The built-in avatar picture (none when the asset is missing).
    static Engine::Task<SpriteAsset> GetDefaultAvatarSprite();
    // The picture at `url` as a sprite over the whole image, pivot at its lower-left corner;
    // the default avatar for an empty address, a failed download or something that is no PNG.
    // Downloads are kept in the data folder under "Avatars", named by the address's MD5.
    static Engine::Task<SpriteAsset> GetAvatarSprite(std::string url);

    // Whether this device is one of the full-screen phones whose notch and home bar the UI
    // keeps clear of.
    static bool IsIPhoneFullScreen();
    static bool IsIPhoneFullScreen(const std::string& deviceModel);
};

} // namespace Tesselle::UI
