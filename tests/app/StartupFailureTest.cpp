/*
 * Runs the game as a separate process for a single frame and judges the start by its exit status,
 * its output and the files it leaves. Each failure case prepares a fresh temporary folder and
 * returns the options that lead the game into it; the shared test then expects status 1 and a
 * single line naming the trouble. A further test covers a start that succeeds and checks the
 * permissions of the folders it made.
 */
#include "Command.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, which the caller's check on the number of
// lines then reports.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the game headless for one frame with `args`; its exit status, its output in `log`.
int RunGame(const std::vector<std::string>& args, const std::string& log) {
    // The frame limit lets a start that succeeds end by itself with status 0, so no test has to
    // stop the game.
    std::vector<std::string> command{TESSELLE_PROGRAM, "--headless", "--offline", "--frames", "1"};
    command.insert(command.end(), args.begin(), args.end());
    return RunCommand(command, log);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. As arrange is a plain function pointer, its lambdas
// cannot capture and must work from root alone.
struct StartupFailure {
    const char* name;
    // Lays out what goes wrong below `root` and returns the options that meet it.
    std::vector<std::string> (*arrange)(const fs::path& root);
    // What the one line printed must say.
    const char* says;
};

class StartupFailureTest : public testing::TestWithParam<StartupFailure> {};

// Whatever stops the start, the player gets one line saying what and a failing status, never
// an empty window.
TEST_P(StartupFailureTest, SaysWhatInOneLineAndExitsWithStatusOne) {
    TempDir root;
    const std::vector<std::string> args = GetParam().arrange(root.Path());
    const std::string log = root.Path() + "/output.log";
    EXPECT_EQ(RunGame(args, log), 1);
    const std::vector<std::string> lines = Lines(log);
    // Asserted, not just expected, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("tesselle: ")) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
}

// Keeps the game's data inside the test's temporary folder, so a case never touches the player's
// own.
std::vector<std::string> WithData(const fs::path& root, std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", (root / "data").string()});
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailureTest,
    testing::Values(StartupFailure{"MissingAssetFolder",
                                   [](const fs::path& root) {
                                       return WithData(root, {"--assets", (root / "nowhere").string()});
                                   },
                                   "no asset folder found"},
                    StartupFailure{"AssetFolderWithoutBootScene",
                                   [](const fs::path& root) {
                                       // The folder exists but holds no scene, so the search for
                                       // assets succeeds and the start fails one step later.
                                       fs::create_directories(root / "assets" / "Scenes");
                                       return WithData(root, {"--assets", (root / "assets").string()});
                                   },
                                   "no boot scene"},
                    StartupFailure{
                        "DataFolderThatCannotBeMade",
                        [](const fs::path& root) {
                            // A regular file stands where a parent folder is needed, so creation
                            // fails whatever the user's permissions are.
                            std::ofstream(root / "file") << "in the way";
                            return std::vector<std::string>{"--data-dir", (root / "file" / "data").string()};
                        },
                        "cannot create the data folder"},
                    StartupFailure{"StoreThatCannotBeOpened",
                                   [](const fs::path& root) {
                                       fs::create_directories(root / "data");
                                       // A warning would add a second line of output, and the test
                                       // accepts exactly one.
                                       fs::permissions(root / "data",
                                                       fs::perms(0700)); // no warning to narrow it
                                       // The file is there and readable, but 4096 times 'x' is no
                                       // database, so opening it has to fail on its content.
                                       std::ofstream(root / "data" / "store.db") << std::string(4096, 'x');
                                       return WithData(root, {});
                                   },
                                   "cannot use the store"}),
    [](const testing::TestParamInfo<StartupFailure>& info) { return std::string(info.param.name); });

unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type: a folder's 040700 becomes 0700. After a failed stat the zeroed
    // struct gives 0.
    return info.st_mode & 0777;
}

TEST(StartupTest, AMissingDataFolderIsCreatedForItsOwnerOnly) {
    TempDir root;
    // Two levels are missing, so the test also covers the parent that is created on the way.
    const fs::path data = fs::path(root.Path()) / "new" / "data";
    EXPECT_EQ(RunGame({"--data-dir", data.string()}, root.Path() + "/output.log"), 0);
    EXPECT_EQ(Mode(data.parent_path()), 0700u);
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_TRUE(fs::is_regular_file(data / "store.db"));
}

} // namespace
} // namespace Tesselle::App::Testing
