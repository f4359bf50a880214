#pragma once

#include <filesystem>

namespace Engine {

// Where the game keeps what must survive a restart: the store, the device id, logs, caches.
class DataFolder {
public:
    // $XDG_DATA_HOME/tesselle when that is set to an absolute path, else ~/.local/share/tesselle.
    // Throws std::runtime_error when there is no home folder either.
    static std::filesystem::path DefaultPath();
    // Where the game keeps what is only worth keeping between runs (the window's size):
    // $XDG_STATE_HOME/tesselle when that is set to an absolute path, else ~/.local/state/tesselle.
    // Throws std::runtime_error when there is no home folder either.
    static std::filesystem::path StatePath();

    // Creates `folder` and any missing parents, readable by the user only (0700): it holds
    // the login token. A folder that exists is left as it is. Throws on failure, and when the
    // folder cannot be written (a file is made in it and removed to find out).
    static const std::filesystem::path& Ensure(const std::filesystem::path& folder);
};

} // namespace Engine
