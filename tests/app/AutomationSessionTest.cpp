/*
 * Drives whole sessions of the game program through its JSON commands and checks progress, idling,
 * buttons, saving and the refusal of bad commands. Each test starts a GameProcess on its own
 * temporary data folder, waits for a board, then lets the game settle with "idle" before acting.
 * Randomness is kept out by laying known boards: one that soon runs dead for a failure, one of a
 * single colour for a pass. Tests about saved progress start a second process on the same folder
 * once the first has ended. Game time moves only by command, so waits are given in game
 * milliseconds.
 */
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

using nlohmann::json;

const std::array<std::string, 5> Colors{"block_red", "block_yellow", "block_blue", "block_green",
                                        "block_purple"};

// The scene name alone isn't enough, since the scene can be up while its cells are all still null.
// Also serves as the condition for AdvanceUntil.
bool BoardShown(const json& state) {
    if (state["scene"] != "GameScene")
        return false;
    for (const auto& cell : state["board"])
        if (!cell.is_null())
            return true;
    return false;
}

// A cell whose block has a same-coloured orthogonal neighbour, or none.
std::optional<int> RemovableCell(const json& board) {
    // Cells are stored row by row, k = row * 10 + column. Looking right and down is enough, as a
    // matching pair is always found from its left or upper cell. The column check keeps cell 9
    // from being compared with cell 10, which starts the next row.
    for (int k = 0; k < 100; ++k) {
        if (board[k].is_null())
            continue;
        const int row = k / 10, column = k % 10;
        if ((column < 9 && board[k + 1] == board[k]) || (row < 9 && board[k + 10] == board[k]))
            return k;
    }
    return std::nullopt;
}

// Colours in which no two orthogonal neighbours match, except the one pair at cells 0 and 1:
// a board that ends far below any target.
json NearlyDeadBoard() {
    json cells = json::array();
    // The colour index is (row + 2 * column) % 5. A step right changes it by 2 and a step down by
    // 1, so no neighbours match.
    for (int k = 0; k < 100; ++k)
        cells.push_back(Colors[static_cast<std::size_t>((k / 10 + 2 * (k % 10)) % 5)]);
    // Cell 1 goes from index 2 to index 0. Its other neighbours, cells 2 and 11, have indexes 4
    // and 3, so the group is exactly this pair.
    cells[1] = cells[0];
    return cells;
}

json OneColourBoard() {
    json cells = json::array();
    for (int k = 0; k < 100; ++k)
        cells.push_back(Colors[0]);
    return cells;
}

TEST(AutomationSessionTest, FailContinueLevelUpAndRestartKeepProgress) {
    TempDir data;
    // Kept outside the two blocks because the second process is checked against what the first one
    // reached. Each block's end destroys its GameProcess, so the two never share the data folder
    // at the same time.
    int levelAfterPass = 0;
    int scoreAfterPass = 0;
    {
        GameProcess game(data.Path(), {"--seed", "7"});
        json state = AdvanceUntil(game, BoardShown, 10'000);
        ASSERT_TRUE(BoardShown(state)) << state.dump();
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["score"], 0);
        ASSERT_TRUE(Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}})["ok"]);

        // A board that ends low: tap what can be tapped until the failure popup.
        Ok(game, {{"cmd", "board"}, {"cells", NearlyDeadBoard()}});
        // Fifty taps are enough for any board: a group has at least two blocks and there are 100.
        // The board is read again before each tap, because removing a group can bring new
        // neighbours together.
        for (int taps = 0; taps < 50; ++taps) {
            state = Ok(game, {{"cmd", "state"}});
            std::optional<int> cell = RemovableCell(state["board"]);
            if (!cell)
                break;
            json tap = Ok(game, {{"cmd", "tap"}, {"cell", *cell}});
            // The path of the object that was hit shows that the tap reached the board and not
            // something lying over it.
            EXPECT_NE(tap["hit"].get<std::string>().find("Content"), std::string::npos) << tap.dump();
            Ok(game, {{"cmd", "idle"}, {"timeoutMs", 20'000}});
        }
        state = AdvanceUntil(
            game, [](const json& s) { return PageOpen(s, "UIGameFailPopup"); }, 5'000);
        ASSERT_TRUE(PageOpen(state, "UIGameFailPopup")) << state.dump();
        const int scoreAtFailure = state["score"];
        EXPECT_GT(scoreAtFailure, 0);
        // Below the target, so the popup comes from a failed level and not from a passed one.
        EXPECT_LT(scoreAtFailure, state["target"].get<int>());

        // Continue: a new board at the same level and score.
        Ok(game, {{"cmd", "click"}, {"path", "UIGameFailPopup/ContinueBtn"}});
        // Waits for a removable pair as well as for the popup to go: the finished board had none,
        // so a pair means the new one is in place.
        state = AdvanceUntil(
            game, [](const json& s) { return !PageOpen(s, "UIGameFailPopup") && RemovableCell(s["board"]); },
            5'000);
        EXPECT_FALSE(PageOpen(state, "UIGameFailPopup"));
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["score"], scoreAtFailure);
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});

        // One colour everywhere: a single tap clears the board far above the target.
        Ok(game, {{"cmd", "board"}, {"cells", OneColourBoard()}});
        Ok(game, {{"cmd", "tap"}, {"cell", 0}});
        // The level number may change before the next board is laid, so both are awaited.
        state = AdvanceUntil(
            game, [](const json& s) { return s["level"] == 2 && BoardShown(s); }, 60'000);
        EXPECT_EQ(state["level"], 2) << state.dump();
        EXPECT_TRUE(BoardShown(state));
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 20'000}});
        // Read again after idling, so the values kept for the second run are the settled ones.
        state = Ok(game, {{"cmd", "state"}});
        levelAfterPass = state["level"];
        scoreAfterPass = state["score"];
        Ok(game, {{"cmd", "screenshot"}, {"file", data.Path() + "/level2.png"}});
        // Only the file's existence is checked, not the picture.
        EXPECT_TRUE(std::filesystem::exists(data.Path() + "/level2.png"));
        Ok(game, {{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    {
        // The next start restores level and score, and asks first whether to go on.
        GameProcess game(data.Path(), {"--seed", "8"});
        // A different seed is used for this run, so matching values have to come from the data
        // folder and not from a repeated game.
        json state = AdvanceUntil(
            game, [](const json& s) { return PageOpen(s, "UIGameFailPopup"); }, 10'000);
        EXPECT_EQ(state["level"], levelAfterPass);
        EXPECT_EQ(state["score"], scoreAfterPass);
        EXPECT_TRUE(PageOpen(state, "UIGameFailPopup")) << state.dump();
        Ok(game, {{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{})
            << "both runs played without a logged failure";
    }
}

// Counts the cells that aren't null; a full board gives 100.
int BlocksOn(const json& state) {
    int blocks = 0;
    for (const auto& cell : state["board"])
        blocks += cell.is_null() ? 0 : 1;
    return blocks;
}

TEST(AutomationSessionTest, IdleAfterTheLastGroupLastsUntilThePopupOrTheNextBoard) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline", "--seed", "7"});
    ASSERT_TRUE(BoardShown(AdvanceUntil(game, BoardShown, 10'000)));
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});

    // The last pair of a board far below its target: idle ends with the failure popup up.
    Ok(game, {{"cmd", "board"}, {"cells", NearlyDeadBoard()}});
    Ok(game, {{"cmd", "tap"}, {"cell", 0}});
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 20'000}});
    json state = Ok(game, {{"cmd", "state"}});
    // Read straight after idle, with no further waiting: had idle returned between the last
    // removal and the popup, these checks would fail.
    EXPECT_TRUE(state["isEnd"]);
    EXPECT_TRUE(PageOpen(state, "UIGameFailPopup")) << state.dump();
    EXPECT_FALSE(state["busy"]);

    // Continue: idle ends with the new board in place.
    Ok(game, {{"cmd", "click"}, {"path", "UIGameFailPopup/ContinueBtn"}});
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
    state = Ok(game, {{"cmd", "state"}});
    EXPECT_FALSE(PageOpen(state, "UIGameFailPopup"));
    // All 100 cells filled shows that idle didn't return while the new board was still incomplete.
    EXPECT_EQ(BlocksOn(state), 100);

    // One group clears the board above the target: idle ends with the next level's board.
    Ok(game, {{"cmd", "board"}, {"cells", OneColourBoard()}});
    Ok(game, {{"cmd", "tap"}, {"cell", 0}});
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 60'000}});
    state = Ok(game, {{"cmd", "state"}});
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(BlocksOn(state), 100) << state.dump();
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

// Clicks the close button of whatever page or popup stands above the game page, until none.
void CloseWhatIsAboveTheGamePage(GameProcess& game) {
    // The buttons are listed anew each round, since closing one page can uncover another. Up to
    // four closings pass, as the fifth round then finds nothing to close. After five closings it
    // reports a failure without looking again.
    for (int closed = 0; closed < 5; ++closed) {
        const json buttons = Ok(game, {{"cmd", "buttons"}})["buttons"];
        auto close = std::find_if(buttons.begin(), buttons.end(), [](const json& button) {
            const std::string path = button["path"];
            // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole
            // path is taken as the name.
            const std::string name = path.substr(path.rfind('/') + 1);
            return !path.starts_with("UIGamePage/") && (name == "Close" || name == "PopupClose");
        });
        if (close == buttons.end())
            return;
        Ok(game, {{"cmd", "click"}, {"path", (*close)["path"]}});
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
    }
    ADD_FAILURE() << "pages keep opening above the game page";
}

TEST(AutomationSessionTest, EveryButtonTheGamePageListsTakesAClick) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline", "--seed", "7"});
    ASSERT_TRUE(BoardShown(AdvanceUntil(game, BoardShown, 10'000)));
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
    json listed = Ok(game, {{"cmd", "buttons"}})["buttons"];
    std::vector<json> ours;
    for (const json& button : listed)
        if (button["path"].get<std::string>().starts_with("UIGamePage/"))
            ours.push_back(button);
    // The page's own: the three props and the restart, each with its place in the bottom bar.
    const std::set<std::string> props{"UIGamePage/BottomBar/RefreshBtn", "UIGamePage/BottomBar/HammerBtn",
                                      "UIGamePage/BottomBar/ChangeBtn", "UIGamePage/BottomBar/RestartBtn"};
    // A set, so the listing order doesn't matter, and a missing button shows up as a difference
    // from `props`.
    std::set<std::string> found;
    for (const json& button : ours) {
        if (props.contains(button["path"]))
            found.insert(button["path"].get<std::string>());
        EXPECT_TRUE(button["interactable"].is_boolean()) << button.dump();
    }
    EXPECT_EQ(found, props);

    for (const json& button : ours) {
        const std::string path = button["path"];
        // Names the button in any failure below, including one reported from inside
        // CloseWhatIsAboveTheGamePage.
        SCOPED_TRACE(path);
        const json click = Ok(game, {{"cmd", "click"}, {"path", path}});
        // The flag comes from the listing made before the first click. Disabled buttons are
        // clicked too, but where that click lands isn't checked.
        if (button["interactable"] == true) {
            // A prefix is compared, so a hit on a child of the button, such as its label, counts
            // as well.
            EXPECT_TRUE(click["hit"].get<std::string>().starts_with("UIRoot/Canvas_Default/" + path))
                << "the click lands on the button itself: " << click.dump();
        }
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
        // Without this, a popup opened by one button would cover the next one in the list.
        CloseWhatIsAboveTheGamePage(game);
    }
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.LoggedFailures(), std::vector<std::string>{});
}

TEST(AutomationSessionTest, AScoreSurvivesAKillInTheFrameAfterItCounted) {
    TempDir data;
    int scored = 0;
    {
        GameProcess game(data.Path(), {"--offline", "--seed", "7"});
        ASSERT_TRUE(BoardShown(AdvanceUntil(game, BoardShown, 10'000)));
        Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
        Ok(game, {{"cmd", "board"}, {"cells", NearlyDeadBoard()}});
        Ok(game, {{"cmd", "tap"}, {"cell", 0}});
        // Frame by frame until the first points count, then no frame more.
        json state;
        // At most 120 frames of 16 ms, about 1.9 s of game time. Stopping at the first frame with
        // points leaves the game no later frame in which to save them.
        for (int frames = 0; frames < 120; ++frames) {
            Ok(game, {{"cmd", "advance"}, {"ms", 16}});
            state = Ok(game, {{"cmd", "state"}});
            if (state["score"].get<int>() > 0)
                break;
        }
        scored = state["score"];
        ASSERT_GT(scored, 0) << state.dump();
        // A kill gives the program no orderly shutdown, so the score must have been stored
        // already. A "quit" here would prove nothing about that.
        game.Kill();
    }
    // Same folder, other seed: the score can only be the stored one.
    GameProcess game(data.Path(), {"--offline", "--seed", "8"});
    json state = AdvanceUntil(game, BoardShown, 10'000);
    EXPECT_EQ(state["score"], scored) << "the score counted before the kill is kept";
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

TEST(AutomationSessionTest, BadCommandsAnswerWithAnErrorAndTheGameGoesOn) {
    TempDir data;
    GameProcess game(data.Path(), {"--offline"});
    // In order: an unknown command, a missing argument, a negative time, a path that names no
    // button, and a board of one cell where 100 are needed.
    const std::array<json, 5> bad{
        json{{"cmd", "fly"}},
        json{{"cmd", "advance"}},
        json{{"cmd", "advance"}, {"ms", -5}},
        json{{"cmd", "click"}, {"path", "NoSuchPage/Button"}},
        json{{"cmd", "board"}, {"cells", json::array({"block_red"})}},
    };
    for (const auto& command : bad) {
        // Uses Send and looks at the raw answer, since a refusal is what's expected here.
        json answer = game.Send(command);
        EXPECT_FALSE(answer["ok"]) << command.dump();
        EXPECT_TRUE(answer["error"].is_string()) << command.dump();
    }
    // The board still comes up after five refusals, so none of them stopped or blocked the game.
    json state = AdvanceUntil(game, BoardShown, 10'000);
    EXPECT_TRUE(BoardShown(state));
    EXPECT_EQ(state["singleMode"], true);
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

} // namespace
} // namespace Tesselle::App::Testing
