/*
 * Checks the clock that carries the server's time forward between answers. A test hands it a
 * server time, runs the virtual loop and compares the derived values: the stamp in whole seconds,
 * the day limits, the time left until the next morning and the separate stamp that follows the
 * wall clock. The last test covers the conversion to Unix milliseconds, which needs no clock
 * object.
 */
#include "game/data/SyncTime.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ServerClockFixture.h"

#include <gtest/gtest.h>

namespace Tesselle::Server {
namespace {

using namespace std::chrono;
using Testing::Hour;
using Testing::March1st2024;

class SyncTimeTest : public ::testing::Test {
protected:
    // Hands the answer over directly, so no request is needed; a later call replaces the time set
    // before.
    void SyncAt(std::int64_t currentTime) {
        ServerTimeResponse response;
        response.CurrentTime = currentTime;
        clock.SyncServerTime(response);
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    SyncTime clock;
};

TEST_F(SyncTimeTest, CountsFromTheZeroDateUntilSynchronised) {
    loop.RunFor(1500);
    EXPECT_EQ(clock.Now(), ZeroDateTime + milliseconds(1500));
}

TEST_F(SyncTimeTest, NowStampIsTheServerTimePlusWholeSecondsElapsed) {
    loop.RunFor(700); // the sync does not happen at the start of the run
    SyncAt(March1st2024);
    // The 700 ms before the sync must not count.
    EXPECT_EQ(clock.NowStamp(), March1st2024);
    loop.RunFor(2500);
    EXPECT_EQ(clock.NowStamp(), March1st2024 + 2);
    loop.RunFor(3400);
    // 2.5 s and 3.4 s make 5.9 s since the sync, cut to 5; rounding would give 6.
    EXPECT_EQ(clock.NowStamp(), March1st2024 + 5);
    EXPECT_EQ(clock.Record().timeStamp, March1st2024);
}

TEST_F(SyncTimeTest, GameSpeedDoesNotMoveTheClock) {
    SyncAt(March1st2024);
    // If the clock followed game speed, 3.5 s would count as 14 s.
    Engine::Time::SetTimeScale(4);
    loop.RunFor(3500);
    EXPECT_EQ(clock.NowStamp(), March1st2024 + 3);
}

TEST_F(SyncTimeTest, TheRequestStampFollowsTheWallWhileTheVirtualClockRunsAhead) {
    SyncAt(March1st2024);
    loop.RunFor(10 * 60 * 1000); // ten minutes of game time, in far less of the wall's
    EXPECT_EQ(clock.NowStamp(), March1st2024 + 600);
    EXPECT_GE(clock.WallNowStamp(), March1st2024);
    // Only the real time since the sync counts here, so the 600 virtual seconds must not show up.
    EXPECT_LT(clock.WallNowStamp(), March1st2024 + 300) << "inside the server's tolerance";
}

TEST_F(SyncTimeTest, LogsTheReceivedTime) {
    KorvoFramework::Testing::LogCapture log(Engine::LogLevel::Log);
    SyncAt(March1st2024 + 22 * Hour);
    ASSERT_EQ(log.Messages().size(), 1u);
    // 22 hours are 79200 s after midnight, and the text reads 22:00 exactly: the time is printed
    // in UTC.
    EXPECT_EQ(log.Messages()[0], "SeverTime 2024-03-01 22:00:00 1709330400");
}

TEST_F(SyncTimeTest, TodayTurnsAtMidnight) {
    // One second before midnight, so the 1000 ms below reach the new day exactly.
    SyncAt(March1st2024 + 24 * Hour - 1);
    EXPECT_EQ(clock.Today(), FromUnixSeconds(March1st2024));
    EXPECT_EQ(clock.Tomorrow(), FromUnixSeconds(March1st2024 + 24 * Hour));
    loop.RunFor(1000);
    EXPECT_EQ(clock.Today(), FromUnixSeconds(March1st2024 + 24 * Hour));
    EXPECT_EQ(clock.Tomorrow(), FromUnixSeconds(March1st2024 + 48 * Hour));
}

TEST_F(SyncTimeTest, TimeToTomorrowMorningRunsFrom32HoursDownTo8) {
    struct Case {
        std::int64_t secondsIntoDay;
        Ticks expected;
    };
    // The target is 08:00 of the following day, 32 hours after today's midnight. At 86399 s into
    // the day, 32 h less 23:59:59 leaves 8 h and 1 s.
    const Case cases[] = {
        {0, hours(32)},
        {8 * Hour, hours(24)},
        {23 * Hour, hours(9)},
        {24 * Hour - 1, hours(8) + seconds(1)},
    };
    for (const Case& c : cases) {
        SyncAt(March1st2024 + c.secondsIntoDay);
        EXPECT_EQ(clock.TimeSpan2Tomorrow(), c.expected) << c.secondsIntoDay << " s into the day";
    }
}

TEST(SyncTimeStaticTest, UnixTimeInMillisecondsTruncatesTowardZero) {
    EXPECT_EQ(SyncTime::DateTimeToUnixTime(UnixEpoch), 0);
    // A tick is 100 ns: 12,345,678 ticks are 1234.5678 ms, cut to 1234.
    EXPECT_EQ(SyncTime::DateTimeToUnixTime(FromUnixSeconds(March1st2024) + Ticks(12'345'678)),
              March1st2024 * 1000 + 1234);
    // Before the epoch, -1.5 ms becomes -1 and -0.5 ms becomes 0; rounding down would give -2 and
    // -1.
    EXPECT_EQ(SyncTime::DateTimeToUnixTime(UnixEpoch - Ticks(15'000)), -1);
    EXPECT_EQ(SyncTime::DateTimeToUnixTime(UnixEpoch - Ticks(5'000)), 0);
}

} // namespace
} // namespace Tesselle::Server
