#pragma once

#include <filesystem>
#include <optional>

namespace Tesselle::App {

// The window's size in screen points, kept between runs in the state folder
// (Engine::DataFolder::StatePath), so the window reopens as the player left it.
class WindowState {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    static constexpr const char* FileName = "window.json";

    // The size kept in `file`; none when there is no such file or it holds no usable size (a
    // broken file is forgotten, not fatal: the window then opens at its default size).
    static std::optional<Size> Load(const std::filesystem::path& file);
    // Writes the size, creating its folder owner-only; throws std::runtime_error on failure.
    static void Save(const std::filesystem::path& file, Size size);
};

} // namespace Tesselle::App
