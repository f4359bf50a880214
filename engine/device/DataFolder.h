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
    // the login token. An existing `folder` of this user that others may enter is narrowed to
    // 0700 with a warning; its parents are left as they are. Throws when it cannot be created
    // or is not a folder. Whether it can be written is for each of its files to find out: a
    // read-only one still holds what was kept.
    static const std::filesystem::path& Ensure(const std::filesystem::path& folder);
};

} // namespace Engine
