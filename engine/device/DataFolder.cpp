#include "engine/device/DataFolder.h"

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
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("the data folder " + folder.string() + " exists but is not a folder");
    // Permissions alone do not tell (a read-only disk, a folder only root may write): try.
    std::string probe = (folder / ".write-test-XXXXXX").string();
    const int written = ::mkstemp(probe.data());
    if (written < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot write in the data folder " + folder.string());
    ::close(written);
    ::unlink(probe.c_str());
    return folder;
}

} // namespace Engine
