#include "TemporaryFolder.h"

#include "engine/device/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace Engine {
namespace {

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DataFolderTest, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/tesselle"},
        {std::nullopt, "/home/player/.local/share/tesselle"},
        {"", "/home/player/.local/share/tesselle"},
        {"relative/data", "/home/player/.local/share/tesselle"},
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, CreatesMissingFoldersForTheUserOnlyAndLeavesExistingOnesAlone) {
    TemporaryFolder root;
    std::filesystem::path existing = root.Path() / "shared";
    std::filesystem::create_directory(existing);
    std::filesystem::permissions(existing, std::filesystem::perms(0755));
    std::filesystem::path folder = existing / "deep" / "tesselle";

    EXPECT_EQ(DataFolder::Ensure(folder), folder);
    EXPECT_EQ(Mode(existing / "deep"), 0700u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(existing), 0755u);
    EXPECT_NO_THROW(DataFolder::Ensure(folder)); // again: nothing to do

    std::filesystem::path file = root.Path() / "plain-file";
    std::ofstream(file) << "x";
    EXPECT_THROW(DataFolder::Ensure(file), std::runtime_error);
    EXPECT_THROW(DataFolder::Ensure(file / "below"), std::system_error);
}

} // namespace
} // namespace Engine
