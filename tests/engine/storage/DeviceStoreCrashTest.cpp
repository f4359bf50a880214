#include "engine/core/MainLoop.h"
#include "engine/storage/DeviceStore.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

// What one commit of the writer holds: every key derives from the counter, so a file where
// they disagree would be a half-applied commit.
std::string Payload(int counter) {
    return std::to_string(counter) + std::string(3000, 'p');
}

// The child: counts up forever, one transaction per step (with a Save() in its middle that
// must wait), and reports each step on `report` once its commit has returned.
[[noreturn]] void Writer(const std::filesystem::path& file, int report) {
    MainLoop loop(ClockKind::Virtual);
    DeviceStore store(loop);
    if (!store.Open(file))
        ::_exit(2);
    int counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        store.Transaction([&] {
            store.SetInt("counter", counter);
            store.Save();
            store.SetFloat("half", counter / 2.0f);
            store.SetString("payload", Payload(counter));
        });
        if (::write(report, &counter, sizeof counter) != sizeof counter)
            ::_exit(3);
    }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(DeviceStoreCrashTest, KillingTheWriterAtAnyMomentKeepsEveryCommitAndAReadableFile) {
    TempFolder folder;
    const auto file = folder / "data" / "store.db";
    std::mt19937 random(20240601); // fixed: the same kill moments every run
    std::uniform_int_distribution<int> lifeMicroseconds(0, 15000);
    int lastCommitted = 0;
    // At least 30 kills; on a loaded machine a writer commits less per moment, so go on
    // (boundedly) until the kills have reached well into the commits.
    for (int round = 0; round < 30 || (lastCommitted <= 100 && round < 300); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Writer(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself: " << status;
        int reported = 0;
        while (::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported)
            lastCommitted = reported;
        ::close(pipeEnds[0]);

        if (std::filesystem::exists(file)) {
            ASSERT_EQ(IntegrityCheck(file), "ok");
        }
        MainLoop loop(ClockKind::Virtual);
        DeviceStore store(loop);
        ASSERT_TRUE(store.Open(file));
        int counter = store.GetInt("counter");
        // Every reported commit is there; at most one more, whose report the kill cut off.
        ASSERT_GE(counter, lastCommitted);
        ASSERT_LE(counter, lastCommitted + 1);
        if (counter > 0) {
            EXPECT_EQ(store.GetFloat("half"), counter / 2.0f);
            std::string payload = store.GetString("payload");
            EXPECT_TRUE(payload == Payload(counter))
                << "payload of another commit: " << payload.substr(0, 12);
        }
        lastCommitted = counter;
    }
    // Make sure the kills really landed among the commits rather than before the first.
    EXPECT_GT(lastCommitted, 100);
}

} // namespace
} // namespace Engine
