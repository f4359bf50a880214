/*
 * Checks where DataFolder places its folders and which permissions Ensure gives them. The path
 * cases run under a replaced environment, the permission cases on real folders below a temporary
 * root, with modes read back through stat.
 */
#include "TemporaryFolder.h"

#include "engine/device/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace Engine {
namespace {

unsigned Mode(const std::filesystem::path& path) {
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
    // return. If stat fails, the zeroed struct yields mode 0. The mask drops the file type bits.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The data folder follows XDG_DATA_HOME, the state folder XDG_STATE_HOME, each only when absolute.
TEST(DataFolderTest, FollowsItsXdgBaseDirectoryWhenAbsoluteElseHome) {
    struct Case {
        const char* variable;
        std::filesystem::path (*path)();
        // nullopt leaves the variable unset, which differs from set but empty; for the data folder
        // both lead to the path below HOME.
        std::optional<std::string> xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", DataFolder::DefaultPath, "/srv/data", "/srv/data/tesselle"},
        {"XDG_DATA_HOME", DataFolder::DefaultPath, std::nullopt, "/home/player/.local/share/tesselle"},
        {"XDG_DATA_HOME", DataFolder::DefaultPath, "", "/home/player/.local/share/tesselle"},
        {"XDG_DATA_HOME", DataFolder::DefaultPath, "relative/data", "/home/player/.local/share/tesselle"},
        {"XDG_STATE_HOME", DataFolder::StatePath, "/srv/state", "/srv/state/tesselle"},
        {"XDG_STATE_HOME", DataFolder::StatePath, std::nullopt, "/home/player/.local/state/tesselle"},
        {"XDG_STATE_HOME", DataFolder::StatePath, "relative/state", "/home/player/.local/state/tesselle"},
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.xdg.value_or("(unset)"));
        ScopedEnvironment xdg(c.variable, c.xdg);
        EXPECT_EQ(c.path(), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, CreatesMissingFoldersForTheUserOnlyAndNarrowsAnExistingOne) {
    TemporaryFolder root;
    std::filesystem::path existing = root.Path() / "shared";
    std::filesystem::create_directory(existing);
    // Set explicitly because the mode that create_directory gives depends on the umask.
    std::filesystem::permissions(existing, std::filesystem::perms(0755));
    std::filesystem::path folder = existing / "deep" / "tesselle";

    EXPECT_EQ(DataFolder::Ensure(folder), folder);
    // Both missing levels, "deep" and the folder itself, are made with 0700, while the parent that
    // was already there keeps its 0755.
    EXPECT_EQ(Mode(existing / "deep"), 0700u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(existing), 0755u);
    EXPECT_NO_THROW(DataFolder::Ensure(folder)); // again: nothing to do
    EXPECT_EQ(Mode(existing), 0755u);

    // Made looser before, under any umask: narrowed, and only the folder itself.
    const mode_t previous = ::umask(0);
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    // The umask is 0 here and masks nothing, so the 0700 checked below has to come from Ensure
    // itself.
    EXPECT_NO_THROW(DataFolder::Ensure(folder));
    ::umask(previous);
    EXPECT_EQ(Mode(folder), 0700u);

    std::filesystem::path file = root.Path() / "plain-file";
    std::ofstream(file) << "x";
    // A plain file in the folder's place is refused, and so is a path that leads through one.
    EXPECT_THROW(DataFolder::Ensure(file), std::runtime_error);
    EXPECT_THROW(DataFolder::Ensure(file / "below"), std::system_error);
}

} // namespace
} // namespace Engine
