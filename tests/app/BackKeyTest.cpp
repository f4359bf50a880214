/*
 * Checks the back key against the list of open pages: it closes a popup, and does nothing when
 * only the game page is left. The game runs offline and moves one second of game time after each
 * action, so opening and closing are finished before the pages are read.
 */
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

// Keeps the order in which the state lists its pages, and the test compares whole vectors, so the
// popup must come after the game page.
std::vector<std::string> OpenPages(GameProcess& game) {
    std::vector<std::string> names;
    const json state = Ok(game, {{"cmd", "state"}});
    for (const auto& page : state["pages"])
        if (page["active"] == true)
            names.push_back(page["name"]);
    return names;
}

// Escape (the automation's "back") does what the top page's close button does; the game page
// has none, so it stays.
TEST(BackKeyTest, BackClosesTheTopPopupAndLeavesTheGamePage) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline"});
    ASSERT_TRUE(BoardShown(AdvanceUntil(game, BoardShown, 10'000)));
    Ok(game, {{"cmd", "click"}, {"path", "UIGamePage/BottomBar/HammerBtn"}});
    Ok(game, {{"cmd", "advance"}, {"ms", 1000}});
    ASSERT_EQ(OpenPages(game), (std::vector<std::string>{"UIGamePage", "UIGamePropPopup"}));

    Ok(game, {{"cmd", "back"}});
    Ok(game, {{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(OpenPages(game), std::vector<std::string>{"UIGamePage"});

    // A second press with no popup left: the list must stay as it was.
    Ok(game, {{"cmd", "back"}});
    Ok(game, {{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(OpenPages(game), std::vector<std::string>{"UIGamePage"});
    EXPECT_TRUE(BoardShown(Ok(game, {{"cmd", "state"}})));
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
}

} // namespace
} // namespace Tesselle::App::Testing
