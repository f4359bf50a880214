#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

// In a window the game lives on SDL's events: without them it would neither take a tap nor
// hear the system ask it to stop.
TEST(WindowRunTest, TheSystemsStopRequestSavesAndQuitsTheWindowedGame) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("tesselle-window-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    {
        GameProcess game(data.string(), {"--offline"}, GameProcess::Display::OffscreenWindow);
        ASSERT_TRUE(game.WaitForLog("AdsHelper: ready", 30'000)) << "the game's first frame";
        EXPECT_EQ(game.Terminate(10'000), 0);
        EXPECT_TRUE(std::filesystem::exists(data / "store.db"));
        EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
    }
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace Tesselle::App::Testing
