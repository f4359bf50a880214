#include "engine/device/DataFolder.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    throw std::runtime_error("no home folder: set HOME or give the data folder explicitly");
}

// The game's folder under the base directory named by `variable`, else under `fallback` in the
// home folder. A relative value is invalid by the base-directory rules and is ignored.
std::filesystem::path BaseDirectoryFolder(const char* variable, const std::filesystem::path& fallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "tesselle";
    return HomeFolder() / fallback / "tesselle";
}

} // namespace

std::filesystem::path DataFolder::DefaultPath() {
    return BaseDirectoryFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DataFolder::StatePath() {
    return BaseDirectoryFolder("XDG_STATE_HOME", ".local/state");
}

const std::filesystem::path& DataFolder::Ensure(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot create the data folder " + partial.string());
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw std::runtime_error("the data folder " + folder.string() + " exists but is not a folder");
    // It holds the login token: a folder made looser before (by hand, by an older version) is
    // narrowed. One of another user is theirs to set.
    if ((status.st_mode & 077) != 0 && status.st_uid == ::geteuid()) {
        if (::chmod(folder.c_str(), 0700) == 0)
            Log::Warning("the data folder " + folder.string() + " was open to other users; narrowed to 0700");
        else
            Log::Warning("the data folder " + folder.string() +
                         " is open to other users and cannot be narrowed");
    }
    return folder;
}

} // namespace Engine
