/*
 * Checks what the player record keeps on the device across runs, and that resetting the progress
 * is all or nothing. A GameRun stands for one run: it opens the store file, restores the player
 * and, when asked, starts the mirrors that write each change back. Restart tests end one run and
 * open the same file in a second. The crash tests do their writing in a child process that dies by
 * SIGKILL, then open the file in the parent and classify what is left.
 */
#include "game/data/PlayerData.h"

#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameLocalStorage.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tesselle::Data {
namespace {

// One run of the game on the store file: a loop, its store open on the file, and the player
// record restored from it as the loading page does.
struct GameRun {
    // The store is opened first because the player is restored from it. EXPECT is used since
    // gtest's ASSERT macros return from the function, which a constructor does not allow.
    explicit GameRun(const std::filesystem::path& file) {
        EXPECT_TRUE(store.Open(file));
        player.RestoreStoredValues();
    }
    // The mirrors and the level reward table, as the loading page starts them.
    void StartMirrors() {
        // The task needs the loop to progress, so the loop is run until it completes or the limit
        // of 600 is reached. GetResult is read only after completion. On a timeout ASSERT leaves
        // just this helper; the calling test goes on with a failure recorded.
        Engine::Task<void> init = player.InitStoreMirrors();
        ASSERT_TRUE(loop.RunUntil([&init] { return init.IsCompleted(); }, 600)) << "the table did not load";
        init.GetResult();
    }

    // The order of these members matters: the store is a service of this loop, and the player is
    // fetched once the loop exists.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::DeviceStore& store = loop.Service<Engine::DeviceStore>();
    PlayerData& player = PlayerData::Instance();
};

TEST(PlayerDataStoreTest, AFreshInstallationStartsAtLevelOneWithNothing) {
    TempFolder folder;
    // The mirrors are not started, so these are the values an empty store gives by itself.
    GameRun run(folder / "store.db");
    PlayerData& player = run.player;
    EXPECT_EQ(player.LevelInfo().Value(), 1);
    EXPECT_EQ(player.ScoreInfo().Value(), 0);
    EXPECT_EQ(player.Cash().Value(), 0.f);
    EXPECT_EQ(player.CompleteLevel().Value(), 0);
    EXPECT_EQ(player.PropHammerInfo().Value(), 0);
    EXPECT_EQ(player.PropChangeInfo().Value(), 0);
    EXPECT_EQ(player.PropRefreshInfo().Value(), 0);
    EXPECT_EQ(player.Name().Value(), "");
    EXPECT_TRUE(player.SingleMode());
    EXPECT_FALSE(player.UserInfo.has_value());
}

TEST(PlayerDataStoreTest, ARestartRestoresEveryMirroredValue) {
    TempFolder folder;
    const auto file = folder / "store.db";
    {
        // The inner scope ends this run, its loop included, before the second run opens the same
        // file.
        GameRun run(file);
        // Must come before the changes below: it is the mirrors that carry them to the file.
        run.StartMirrors();
        PlayerData& player = run.player;
        player.LevelInfo().SetValue(7);
        player.ScoreInfo().SetValue(1234);
        player.Cash().SetValue(12.5f);
        // Text outside ASCII has to come back unchanged as well.
        player.Name().SetValue("玩家一号");
        player.Avarta().SetValue("https://cdn.example/a.png");
        player.PropHammerInfo().SetValue(2);
        player.PropChangeInfo().SetValue(3);
        player.PropRefreshInfo().SetValue(4);
        player.CompleteLevel().SetValue(6);
        player.CurrentLevelSlotCashRewardCount().SetValue(2);
        player.ViewCash().SetValue(12.5f);
        player.InviteCode().SetValue("ABC123");
    }
    GameRun restarted(file);
    PlayerData& player = restarted.player;
    EXPECT_EQ(player.LevelInfo().Value(), 7);
    EXPECT_EQ(player.ScoreInfo().Value(), 1234);
    EXPECT_EQ(player.Cash().Value(), 12.5f);
    EXPECT_EQ(player.Name().Value(), "玩家一号");
    EXPECT_EQ(player.Avarta().Value(), "https://cdn.example/a.png");
    EXPECT_EQ(player.PropHammerInfo().Value(), 2);
    EXPECT_EQ(player.PropChangeInfo().Value(), 3);
    EXPECT_EQ(player.PropRefreshInfo().Value(), 4);
    EXPECT_EQ(player.CompleteLevel().Value(), 6);
    EXPECT_EQ(player.CurrentLevelSlotCashRewardCount().Value(), 2);
    // Shown balance and invite code come from the server again, not from the device.
    EXPECT_EQ(player.ViewCash().Value(), 0.f);
    EXPECT_EQ(player.InviteCode().Value(), "");
}

TEST(PlayerDataStoreTest, MirrorsWriteEveryChangeAtOnce) {
    TempFolder folder;
    GameRun run(folder / "store.db");
    run.StartMirrors();
    // Subscribing wrote the current values already.
    EXPECT_TRUE(run.store.HasKey("GameLevel"));
    EXPECT_TRUE(run.store.HasKey("CurrentLevelSlotCashRewardCount"));
    run.player.ScoreInfo().SetValue(250);
    // No frame is run between the change and this read, so the write must happen inside SetValue.
    EXPECT_EQ(run.store.GetInt("GameScore"), 250);
    run.player.Cash().SetValue(0.3f);
    // 0.3 has no exact binary form; comparing for equality demands that the stored float comes
    // back without any rounding.
    EXPECT_EQ(run.store.GetFloat("UserCash"), 0.3f);
}

TEST(PlayerDataStoreTest, InitStoreMirrorsSelectsTheCurrentRecordOfTheShippedTable) {
    TempFolder folder;
    GameRun run(folder / "store.db");
    run.StartMirrors();
    ASSERT_NE(run.player.LevelRewardTable(), nullptr);
    ASSERT_TRUE(run.player.CurrentLevelRewardConfig().has_value());
    // With no level completed, the next milestone above 0 is level 1.
    EXPECT_EQ(run.player.CurrentLevelRewardConfig()->complete_level, 1); // a new player
}

// Progress as a played run leaves it.
void WritePlayedProgress() {
    // One transaction makes the eight writes land together. Without it, a kill between two of them
    // would leave a mixed state that has nothing to do with the reset. It works on the current
    // loop's store, which must be open by then.
    Engine::MainLoop::Get().Service<Engine::DeviceStore>().Transaction([] {
        GameLocalStorage::SetLevel(9);
        GameLocalStorage::SetScore(5100);
        GameLocalStorage::SetCash(7.5f);
        GameLocalStorage::SetUserName("Ann");
        GameLocalStorage::SetUserAvartar("ann.png");
        GameLocalStorage::SetRefreshPropCount(1);
        GameLocalStorage::SetHammerPropCount(2);
        GameLocalStorage::SetExchangePropCount(3);
    });
}

// Which of the two states the eight reset keys are in: "played", "reset", or "mixed".
std::string ProgressState() {
    // Every value here differs from its counterpart in the second list, so a single key out of
    // step is enough for "mixed": level 1 with a score of 5100, for example, matches neither list
    // in full.
    const bool played[] = {
        GameLocalStorage::Level() == 9,
        GameLocalStorage::Score() == 5100,
        GameLocalStorage::Cash() == 7.5f,
        GameLocalStorage::UserName() == "Ann",
        GameLocalStorage::UserAvartar() == "ann.png",
        GameLocalStorage::RefreshPropCount() == 1,
        GameLocalStorage::HammerPropCount() == 2,
        GameLocalStorage::ExchangePropCount() == 3,
    };
    const bool reset[] = {
        GameLocalStorage::Level() == 1,
        GameLocalStorage::Score() == 0,
        GameLocalStorage::Cash() == 0,
        GameLocalStorage::UserName().empty(),
        GameLocalStorage::UserAvartar().empty(),
        GameLocalStorage::RefreshPropCount() == 0,
        GameLocalStorage::HammerPropCount() == 0,
        GameLocalStorage::ExchangePropCount() == 0,
    };
    if (std::all_of(std::begin(played), std::end(played), [](bool b) { return b; }))
        return "played";
    if (std::all_of(std::begin(reset), std::end(reset), [](bool b) { return b; }))
        return "reset";
    return "mixed";
}

TEST(PlayerDataStoreTest, TheProgressResetKeepsThePassedLevelCount) {
    TempFolder folder;
    const auto file = folder / "store.db";
    {
        GameRun run(file);
        // Goes straight to the storage functions; the player object of this run takes no part, and
        // only the restarted one is compared.
        WritePlayedProgress();
        // These two values lie outside the eight keys, so they must outlive the reset: 14 and 3
        // are expected again after the restart.
        GameLocalStorage::SetCompleteTotalLevel(14);
        GameLocalStorage::SetCurrentLevelSlotCashRewardCount(3);
        GameLocalStorage::ResetProgress();
        EXPECT_EQ(ProgressState(), "reset");
    }
    GameRun restarted(file);
    EXPECT_EQ(restarted.player.LevelInfo().Value(), 1);
    EXPECT_EQ(restarted.player.ScoreInfo().Value(), 0);
    EXPECT_EQ(restarted.player.CompleteLevel().Value(), 14);
    EXPECT_EQ(restarted.player.CurrentLevelSlotCashRewardCount().Value(), 3);
}

TEST(PlayerDataStoreTest, TheProgressResetIsOnDiskWhenItReturns) {
    TempFolder folder;
    const auto file = folder / "store.db";
    // SIGKILL would end the whole test program, hence the child. Its result tells the cases apart:
    // 2 means the store did not open, 3 that the kill had no effect, and 128 + SIGKILL, the
    // expected one, that it died on the spot.
    const int status = RunInChild([&file] {
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        Engine::DeviceStore& store = loop.Service<Engine::DeviceStore>();
        if (!store.Open(file))
            return 2;
        WritePlayedProgress();
        GameLocalStorage::ResetProgress();
        ::raise(SIGKILL); // no close, no flush: only what was committed survives
        return 3;
    });
    ASSERT_EQ(status, 128 + SIGKILL);
    // Has to exist before ProgressState is called, which takes no store and reads through the one
    // that is open.
    GameRun restarted(file);
    EXPECT_EQ(ProgressState(), "reset");
}

// A child resets and replays its progress in a loop and is killed at chosen moments: the
// file must hold one whole state or the other every time, never a mix.
TEST(PlayerDataStoreTest, AKillDuringTheProgressResetNeverLeavesHalfOfIt) {
    TempFolder folder;
    const auto file = folder / "store.db";
    std::mt19937 random(20240301); // fixed: the same kill moments every run
    // Between 0.5 and 20 ms, so that the kills are spread over different points of the child's
    // work.
    std::uniform_int_distribution<int> lifeMicroseconds(500, 20000);
    // All rounds share one file: each child after the first continues on what the kill before it
    // left behind.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never leave this branch, or it would run the rest of the test as a second
        // parent. It ends by the signal or by _exit, which skips the exit handlers and destructors
        // copied from the parent.
        if (child == 0) {
            Engine::MainLoop loop{Engine::ClockKind::Virtual};
            if (!loop.Service<Engine::DeviceStore>().Open(file))
                ::_exit(2);
            for (;;) {
                WritePlayedProgress();
                GameLocalStorage::ResetProgress();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure the child is gone, along with its hold on the file, before the
        // parent opens the store.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Tells a child that was killed from one that left with code 2 because the store did not
        // open; the latter would prove nothing about the reset.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        // Lives for one round only, so the parent has its store closed again before the next fork.
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        ASSERT_TRUE(loop.Service<Engine::DeviceStore>().Open(file));
        const std::string state = ProgressState();
        // Either whole state is right here, since the kill may fall before or after a commit.
        EXPECT_NE(state, "mixed");
    }
}

} // namespace
} // namespace Tesselle::Data
