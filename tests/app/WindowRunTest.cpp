#include "GameProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

// In a window the game lives on SDL's events: without them it would neither take a tap nor
// hear the system ask it to stop.
TEST(WindowRunTest, TheSystemsStopRequestSavesAndQuitsTheWindowedGame) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline"}, GameProcess::Display::OffscreenWindow);
    ASSERT_TRUE(game.WaitForLog("AdsHelper: ready", 30'000)) << "the game's first frame";
    EXPECT_EQ(game.Terminate(10'000), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.Path()) / "store.db"));
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
}

} // namespace
} // namespace Tesselle::App::Testing
