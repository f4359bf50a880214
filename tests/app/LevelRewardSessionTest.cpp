/*
 * Plays the first two levels against the embedded server and checks that cash, level and energy
 * agree between the popups, the game's state and the server's database. Each level is won by
 * replacing the board with a single colour and tapping one cell, after which game time is advanced
 * until the expected popup opens. The steps build on each other: the reward of level one and the
 * energy spent after level two are both looked for in the same account row. That row is read only
 * once the game has quit.
 */
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

// A page that is listed but inactive counts as closed. Calls in this unnamed namespace find this
// function before the one of the same name in SessionSteps.h.
bool PageOpen(const json& state, const std::string& name) {
    for (const auto& page : state["pages"])
        if (page["name"] == name && page["active"] == true)
            return true;
    return false;
}

json OneColourBoard() {
    // With 100 cells of the same block, the single tap on cell 0 is enough to finish the level.
    json cells = json::array();
    for (int k = 0; k < 100; ++k)
        cells.push_back("block_red");
    return cells;
}

// One whole-number column of the player's row in the embedded server's database.
long long AccountValue(const std::string& database, const std::string& column) {
    sqlite3* db = nullptr;
    // Stays -1 when the database cannot be opened, the query fails or there is no row, so a failed
    // lookup shows up in the caller's comparison.
    long long value = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // A column name cannot be a bound parameter, so it is joined into the SQL text; callers
        // pass fixed names.
        const std::string sql = "SELECT " + column + " FROM accounts ORDER BY id LIMIT 1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        // The statement goes before the connection, as sqlite3_close refuses while one is open.
        // Both calls accept null, and a connection that failed to open must be closed too.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Where the session leaves its pictures of the popups: TESSELLE_SHOTS_DIR, or the data folder.
std::string ShotPath(const TempDir& data, const std::string& name) {
    const char* folder = std::getenv("TESSELLE_SHOTS_DIR");
    return (folder ? std::string(folder) : data.Path()) + "/" + name;
}

TEST(LevelRewardSessionTest, ANewPlayerIsPaidForLevelOneAndSpendsEnergyAfterLevelTwo) {
    TempDir data;
    GameProcess game(data.Path(), {"--seed", "11"});
    // Waits for the login as well as the board, since the rewards checked below come from the
    // server.
    json state = AdvanceUntil(
        game, [](const json& s) { return BoardShown(s) && s["singleMode"] == false; }, 20'000);
    // AdvanceUntil hands back the last state even when its time runs out, so the condition is
    // asserted again after the wait.
    ASSERT_TRUE(BoardShown(state)) << state.dump();
    ASSERT_EQ(state["singleMode"], false) << "logged in to the embedded server";
    EXPECT_EQ(state["sp"], 5);
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});

    // Level 1: the cash popup with the first reward, got-it flies the coins.
    Ok(game, {{"cmd", "board"}, {"cells", OneColourBoard()}});
    Ok(game, {{"cmd", "tap"}, {"cell", 0}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UIDollorRewardPopup"); }, 60'000);
    ASSERT_TRUE(PageOpen(state, "UIDollorRewardPopup")) << state.dump();
    Ok(game, {{"cmd", "advance"}, {"ms", 600}}); // the burst
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UIDollorRewardPopup/Panel/valueText"}})["text"],
              "+ 10.00");
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "levelup_cash_popup.png")}});
    Ok(game, {{"cmd", "click"}, {"path", "UIDollorRewardPopup/Panel/gotitButton"}});
    Ok(game, {{"cmd", "advance"}, {"ms", 900}});
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "levelup_coins_flying.png")}});
    // The test for cash above zero matters: with both values still 0 the two would already agree,
    // and the wait would end before the reward arrived. The tolerance of 0.005 is half a cent.
    state = AdvanceUntil(
        game,
        [](const json& s) {
            return !PageOpen(s, "UIDollorRewardPopup") && s["completeLevel"] == 1 && s["cash"] > 0 &&
                   std::abs(s["viewCash"].get<double>() - s["cash"].get<double>()) < 0.005;
        },
        20'000);
    EXPECT_FALSE(PageOpen(state, "UIDollorRewardPopup"));
    EXPECT_EQ(state["completeLevel"], 1) << "the server's level";
    EXPECT_NEAR(state["viewCash"].get<double>(), state["cash"].get<double>(), 0.005)
        << "the cash bar counted up to the server's balance";
    EXPECT_NEAR(state["cash"].get<double>(), 10.0, 0.005);

    // The server refuses passes closer together than a believable level.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));

    // Level 2: the progress popup toward level 3; next level spends one energy.
    state = AdvanceUntil(
        game, [](const json& s) { return BoardShown(s) && s["busy"] == false; }, 20'000);
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
    Ok(game, {{"cmd", "board"}, {"cells", OneColourBoard()}});
    Ok(game, {{"cmd", "tap"}, {"cell", 0}});
    state = AdvanceUntil(
        game, [](const json& s) { return PageOpen(s, "UIUpgradeLevelRewardPopup"); }, 60'000);
    ASSERT_TRUE(PageOpen(state, "UIUpgradeLevelRewardPopup")) << state.dump();
    // Read before the bar moves. The 1400 and 1000 ms advanced below make 2400 ms of game time,
    // after which the text must have gone from (0/2) to (1/2).
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UIUpgradeLevelRewardPopup/Panel/progressText"}})["text"],
              "(0/2)");
    Ok(game, {{"cmd", "advance"}, {"ms", 1400}}); // the bar is running
    Ok(game, {{"cmd", "screenshot"}, {"file", ShotPath(data, "levelup_progress_popup.png")}});
    Ok(game, {{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(Ok(game, {{"cmd", "text"}, {"path", "UIUpgradeLevelRewardPopup/Panel/progressText"}})["text"],
              "(1/2)");
    Ok(game, {{"cmd", "click"}, {"path", "UIUpgradeLevelRewardPopup/Panel/m_nextLevelBtn"}});
    // The energy was 5 at login and level one left it alone, so a single spend gives 4.
    state = AdvanceUntil(
        game, [](const json& s) { return s["sp"] == 4; }, 2'000);
    EXPECT_EQ(state["sp"], 4) << "one energy spent";
    state = AdvanceUntil(
        game,
        [](const json& s) { return !PageOpen(s, "UIUpgradeLevelRewardPopup") && s["completeLevel"] == 2; },
        20'000);
    EXPECT_FALSE(PageOpen(state, "UIUpgradeLevelRewardPopup"));
    EXPECT_EQ(state["completeLevel"], 2);
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});

    // Opened after Wait has returned: the server runs inside the game, so nothing of it is still
    // writing by then.
    const std::string database = data.Path() + "/server/server.db";
    EXPECT_EQ(AccountValue(database, "level"), 2) << "both passes reached the server";
    EXPECT_EQ(AccountValue(database, "sp"), 4) << "the level start reached the server";
    // The database counts in cents: 1000 is the 10.00 shown in the first popup.
    EXPECT_EQ(AccountValue(database, "cash_cents"), 1000);
}

} // namespace
} // namespace Tesselle::App::Testing
