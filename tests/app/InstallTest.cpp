#include "Command.h"
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game as a player gets it, started from a folder that has nothing to do with it: it must
// find its assets under its own prefix and reach a board that can be played.
void ExpectPlayableFromElsewhere(const fs::path& program, const fs::path& expectedAssets) {
    TempDir elsewhere, data;
    GameProcess game(data.Path(), {"--offline"}, GameProcess::Display::HeadlessAutomation,
                     {program.string(), elsewhere.Path(), {}});
    const json state = AdvanceUntil(game, BoardShown, 10'000);
    EXPECT_TRUE(BoardShown(state)) << state.dump();
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_TRUE(game.WaitForLog("assets: " + expectedAssets.string() + "\n", 0));
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
}

TEST(InstallTest, InstalledUnderAPrefixItHasItsDesktopFilesAndPlaysFromAnyFolder) {
    TempDir prefix;
    const std::string log = prefix.Path() + "/install.log";
    ASSERT_EQ(RunCommand({TESSELLE_CMAKE, "--install", TESSELLE_BUILD_DIR, "--prefix", prefix.Path()}, log),
              0)
        << "see " << log;
    const fs::path root = prefix.Path();
    for (const char* file :
         {"bin/tesselle-server", "share/tesselle-server/default.json", "share/doc/tesselle/copyright",
          "share/applications/com.tesselle.game.desktop", "share/metainfo/com.tesselle.game.metainfo.xml",
          "share/icons/hicolor/48x48/apps/com.tesselle.game.png",
          "share/icons/hicolor/512x512/apps/com.tesselle.game.png",
          "share/icons/hicolor/scalable/apps/com.tesselle.game.svg", "share/man/man6/tesselle.6.gz",
          "share/man/man1/tesselle-server.1.gz"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    EXPECT_FALSE(fs::exists(root / "share/tesselle/src")) << "art sources are not shipped";
    // What a desktop reads must pass its validators (installed by scripts/install-deps).
    EXPECT_EQ(
        RunCommand(
            {"desktop-file-validate", (root / "share/applications/com.tesselle.game.desktop").string()}, log),
        0)
        << "see " << log;
    EXPECT_EQ(RunCommand({"appstreamcli", "validate", "--no-net",
                          (root / "share/metainfo/com.tesselle.game.metainfo.xml").string()},
                         log),
              0)
        << "see " << log;
    ExpectPlayableFromElsewhere(root / "bin/tesselle", root / "share/tesselle");
}

// The one test that builds the package: scripts/package also runs lintian, which fails it on
// an error.
TEST(InstallTest, UnpackedFromItsDebianPackageItPlaysFromAnyFolder) {
    TempDir work;
    const fs::path out = fs::path(work.Path()) / "package";
    const std::string log = work.Path() + "/package.log";
    ASSERT_EQ(RunCommand({TESSELLE_SOURCE_DIR "/scripts/package", TESSELLE_BUILD_DIR, out.string()}, log), 0)
        << "see " << log;
    const fs::path deb = out / ("tesselle_" TESSELLE_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << deb;
    const fs::path root = fs::path(work.Path()) / "root";
    ASSERT_EQ(RunCommand({"dpkg", "-x", deb.string(), root.string()}, log), 0) << "see " << log;
    ExpectPlayableFromElsewhere(root / "usr/bin/tesselle", root / "usr/share/tesselle");
}

} // namespace
} // namespace Tesselle::App::Testing
