#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::AssetKey {

// What the key of an asset looks like: "Assets/AddressAssets/Game/GameConfig.asset" names the
// file AddressAssets/Game/GameConfig.asset under the asset folder. Only plain relative names
// pass: a key with an empty, "." or ".." step, a backslash, a colon or a control character
// is refused with std::invalid_argument, so that no key can reach outside the asset folder.
inline constexpr std::string_view Prefix = "Assets/";

std::filesystem::path FileOf(const std::filesystem::path& root, std::string_view key);
// The key of a built-in resource path ("Common/UIBlock" with ".prefab").
std::string OfResource(std::string_view path, std::string_view extension);
// The file name without folders or extension: a scene's name.
std::string Stem(std::string_view key);
bool HasExtension(std::string_view key);

} // namespace Engine::AssetKey
