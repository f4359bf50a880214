// The game on storage that refuses it: a read-only data folder, a disk that fills up. It plays
// on with what it has, loses nothing that can be kept, and says what is wrong.
#include "Command.h"
#include "GameProcess.h"
#include "SessionSteps.h"
#include "TempDir.h"
#include "game/startup/StoreNotice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Tesselle::App::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool HasToast(const json& state, const std::string& text) {
    const auto& toasts = state["toasts"];
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

bool LogHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

bool FailPopupOpen(const json& state) {
    const auto& pages = state["pages"];
    return std::any_of(pages.begin(), pages.end(), [](const json& page) {
        return page["name"] == "UIGameFailPopup" && page["active"] == true;
    });
}

// The game page up: a board to play, or (with a kept score) the question whether to go on.
json StartPlaying(GameProcess& game) {
    return AdvanceUntil(
        game, [](const json& s) { return BoardShown(s) || FailPopupOpen(s); }, 10'000);
}

// A fresh board, whole and still: an ended one has holes, one being built too.
bool FreshBoard(const json& state) {
    const auto& board = state["board"];
    return !FailPopupOpen(state) && state["busy"] == false &&
           std::none_of(board.begin(), board.end(), [](const json& cell) { return cell.is_null(); });
}

// Goes on from the failure popup when it is open; a fresh board to play.
void GoOn(GameProcess& game) {
    if (FailPopupOpen(Ok(game, {{"cmd", "state"}})))
        Ok(game, {{"cmd", "click"}, {"path", "UIGameFailPopup/ContinueBtn"}});
    AdvanceUntil(game, FreshBoard, 5'000);
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 10'000}});
}

// A cell whose block has a same-coloured neighbour, or -1.
int GroupCell(const json& board) {
    for (int k = 0; k < 100; ++k) {
        const int row = k / 10, column = k % 10;
        if (!board[k].is_null() &&
            ((column < 9 && board[k + 1] == board[k]) || (row < 9 && board[k + 10] == board[k])))
            return k;
    }
    return -1;
}

// Takes one group of the board in play (going on to a new board when it has ended): points
// that the store keeps. Returns the score.
int TakeAGroup(GameProcess& game) {
    int cell = GroupCell(Ok(game, {{"cmd", "state"}})["board"]);
    if (cell < 0) {
        GoOn(game);
        cell = GroupCell(Ok(game, {{"cmd", "state"}})["board"]);
    }
    Ok(game, {{"cmd", "tap"}, {"cell", cell}});
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 20'000}});
    return Ok(game, {{"cmd", "state"}})["score"];
}

// One board that ends after a single group (cells 0 and 1) is taken: a few points, then the
// failure popup, and on to the next board. Returns the score.
int ScoreOnce(GameProcess& game) {
    GoOn(game);
    json cells = json::array();
    const std::array<const char*, 5> colors{"block_red", "block_yellow", "block_blue", "block_green",
                                            "block_purple"};
    for (int k = 0; k < 100; ++k)
        cells.push_back(colors[static_cast<std::size_t>((k / 10 + 2 * (k % 10)) % 5)]);
    cells[1] = cells[0];
    Ok(game, {{"cmd", "board"}, {"cells", cells}});
    Ok(game, {{"cmd", "tap"}, {"cell", 0}});
    Ok(game, {{"cmd", "idle"}, {"timeoutMs", 20'000}});
    const json state = AdvanceUntil(game, FailPopupOpen, 5'000);
    EXPECT_TRUE(FailPopupOpen(state)) << state.dump();
    return state["score"];
}

int StoredScore(const std::string& data) {
    GameProcess game(data, {"--offline"});
    const int score = StartPlaying(game)["score"];
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    return score;
}

// Makes the data folder read-only for the next run: its mode, for a player who is not root;
// root writes through any mode, so its game runs as nobody, on files nobody owns but may not write.
GameProgram ReadOnlyFolder(const fs::path& data) {
    GameProgram program;
    if (::geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(data))
            EXPECT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
        EXPECT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        program.launcher = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    for (const auto& entry : fs::recursive_directory_iterator(data))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0500) : fs::perms(0400));
    // The game's output file stays writable: the test reads what the game says there.
    fs::permissions(data / "stderr.log", fs::perms(0600));
    fs::permissions(data, fs::perms(0500));
    return program;
}

TEST(StorageFaultTest, ReadOnlyDataFolderPlaysOfflineWithWhatWasKeptAndSaysWhy) {
    TempDir data;
    int kept = 0;
    {
        GameProcess game(data.Path(), {"--seed", "7"});
        ASSERT_TRUE(BoardShown(StartPlaying(game)));
        kept = ScoreOnce(game);
        ASSERT_GT(kept, 0);
        Ok(game, {{"cmd", "quit"}});
        ASSERT_EQ(game.Wait(), 0);
    }
    const fs::path folder = data.Path();
    const std::string storeBefore = ReadBytes(folder / "store.db");
    const std::string serverBefore = ReadBytes(folder / "server" / "server.db");
    GameProcess game(data.Path(), {"--seed", "8"}, GameProcess::Display::HeadlessAutomation,
                     ReadOnlyFolder(folder));
    json state = StartPlaying(game);
    ASSERT_TRUE(FailPopupOpen(state)) << state.dump();
    EXPECT_EQ(state["score"], kept) << "the kept score is shown";
    state = AdvanceUntil(
        game, [](const json& s) { return HasToast(s, StoreNotice::ReadOnlyText); }, 3'000);
    EXPECT_TRUE(HasToast(state, StoreNotice::ReadOnlyText)) << state.dump();
    EXPECT_GT(ScoreOnce(game), kept) << "and the game plays on";
    Ok(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0) << "nothing more could be kept, and the player was told so";
    const std::vector<std::string> failures = game.LoggedFailures();
    EXPECT_TRUE(LogHas(failures, (folder / "server" / "server.db").string(), "playing offline"))
        << testing::PrintToString(failures);
    EXPECT_TRUE(LogHas(failures, (folder / "store.db").string(), "will not be kept"))
        << testing::PrintToString(failures);
    EXPECT_EQ(failures.size(), 2u) << testing::PrintToString(failures);
    EXPECT_TRUE(ReadBytes(folder / "store.db") == storeBefore);
    EXPECT_TRUE(ReadBytes(folder / "server" / "server.db") == serverBefore);
}

// A file-size limit stands in for a full disk: every write past it fails as on a full one
// (the launcher ignores the signal such a write raises, so the game sees the error). Only the
// soft limit is set, so the test can lift it again from outside.
GameProgram FullDisk(int kibibytes) {
    GameProgram program;
    program.launcher = {"sh", "-c",
                        "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(kibibytes * 1024) +
                            ":unlimited -- \"$@\"",
                        "sh"};
    return program;
}

TEST(StorageFaultTest, FullDiskRetriesTheSavesSaysSoOnceAndFailsTheExitWhenTheLastSaveFails) {
    for (bool spaceComesBack : {true, false}) {
        SCOPED_TRACE(spaceComesBack ? "space comes back" : "the disk stays full");
        TempDir data;
        const std::string store = (fs::path(data.Path()) / "store.db").string();
        int played = 0;
        {
            // The embedded server's database does not fit either: the game plays offline.
            GameProcess game(data.Path(), {"--seed", "7"}, GameProcess::Display::HeadlessAutomation,
                             FullDisk(40));
            StartPlaying(game);
            // Each group is a save or two; the store's journal soon meets the limit. The toast
            // shows for two seconds from the first refused save.
            bool told = false;
            for (int groups = 0; groups < 40 && !told; ++groups) {
                played = TakeAGroup(game);
                const json state = AdvanceUntil(
                    game, [](const json& s) { return HasToast(s, StoreNotice::SaveFailingText); }, 1'500);
                told = HasToast(state, StoreNotice::SaveFailingText);
            }
            EXPECT_TRUE(told);
            ASSERT_TRUE(game.WaitForLog("cannot save to \"" + store + "\"", 0));
            played = TakeAGroup(game);
            if (spaceComesBack) {
                ASSERT_EQ(RunCommand({"prlimit", "--pid", std::to_string(game.Pid()), "--fsize=unlimited"},
                                     data.Path() + "/prlimit.log"),
                          0);
                Ok(game, {{"cmd", "advance"}, {"ms", 5'000}});
                EXPECT_TRUE(game.WaitForLog("works again", 5'000));
                game.Kill(); // no clean end: what the retries saved is what counts
            } else {
                Ok(game, {{"cmd", "advance"}, {"ms", 10'000}});
                Ok(game, {{"cmd", "quit"}});
                EXPECT_NE(game.Wait(), 0);
                EXPECT_TRUE(
                    game.WaitForLog("tesselle: this session's progress could not be saved to " + store, 0));
            }
            const std::vector<std::string> failures = game.LoggedFailures();
            EXPECT_EQ(std::count_if(failures.begin(), failures.end(),
                                    [](const std::string& line) {
                                        return line.find("cannot save to") != std::string::npos;
                                    }),
                      1)
                << testing::PrintToString(failures);
            EXPECT_TRUE(LogHas(failures, (fs::path(data.Path()) / "server" / "server.db").string(),
                               "playing offline"))
                << testing::PrintToString(failures);
        }
        const int stored = StoredScore(data.Path());
        if (spaceComesBack)
            EXPECT_EQ(stored, played) << "nothing played is lost";
        else
            EXPECT_LT(stored, played);
    }
}

} // namespace
} // namespace Tesselle::App::Testing
