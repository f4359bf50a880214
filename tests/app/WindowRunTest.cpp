#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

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

json WindowAfterStart(const std::string& dataDir, const json& command = {{"cmd", "window"}}) {
    GameProcess game(dataDir, {"--offline"}, GameProcess::Display::XvfbAutomation);
    Ok(game, {{"cmd", "advance"}, {"ms", 500}});
    const json window = Ok(game, command);
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
    return window;
}

// The size is kept in the state folder (XDG_STATE_HOME, which GameProcess points at the data
// folder's "state").
TEST(WindowRunTest, ClosedAt500By890ItReopensAt500By890) {
    TempDir data;
    const json resized = WindowAfterStart(data.Path(), {{"cmd", "window"}, {"width", 500}, {"height", 890}});
    ASSERT_EQ(resized["width"], 500);
    ASSERT_EQ(resized["height"], 890);
    const json reopened = WindowAfterStart(data.Path());
    EXPECT_EQ(reopened["width"], 500);
    EXPECT_EQ(reopened["height"], 890);
}

// A size kept from a larger screen is cut down to this one (xvfb-run's is 1280 × 1024).
TEST(WindowRunTest, AKeptSizeLargerThanTheScreenOpensWithinIt) {
    TempDir data;
    const std::filesystem::path state = std::filesystem::path(data.Path()) / "state" / "tesselle";
    std::filesystem::create_directories(state);
    std::ofstream(state / "window.json") << R"({"width": 3000, "height": 4000})";
    const json window = WindowAfterStart(data.Path());
    EXPECT_GT(window["width"].get<int>(), 0);
    EXPECT_LE(window["width"].get<int>(), 1280);
    EXPECT_LE(window["height"].get<int>(), 1024);
}

TEST(WindowRunTest, AHiddenWindowDrawsNoFrameAndDrawsAgainWhenShown) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline"}, GameProcess::Display::XvfbAutomation);
    Ok(game, {{"cmd", "advance"}, {"ms", 500}});
    const json hidden = Ok(game, {{"cmd", "window"}, {"shown", false}});
    ASSERT_EQ(hidden["shown"], false);
    // The loading page moves all the time: a shown window would draw every one of these frames.
    Ok(game, {{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(Ok(game, {{"cmd", "window"}})["drawnFrames"], hidden["drawnFrames"]);
    Ok(game, {{"cmd", "window"}, {"shown", true}});
    Ok(game, {{"cmd", "advance"}, {"ms", 100}});
    EXPECT_GT(Ok(game, {{"cmd", "window"}})["drawnFrames"].get<int>(), hidden["drawnFrames"].get<int>());
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

} // namespace
} // namespace Tesselle::App::Testing
