/*
 * Tests how the game gets its server clock and what it derives from it. Initialize asks the
 * configured time URL, judges the answer with the plausibility rule and falls back to the device's
 * clock when the answer is unusable. The tests create a main loop first, then configure the
 * settings, start the task and run frames until it completes, because the task advances only while
 * the loop runs. The login-day tests skip the network: they set the clock directly and look at the
 * events and stored flags that AnalyzeTimes leaves behind.
 */
#include "game/server/ServerManager.h"

#include "engine/core/MainLoop.h"
#include "game/data/LocalStorage.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ServerClockFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace Tesselle::Server {
namespace {

using KorvoFramework::Testing::LogCapture;
using namespace Testing;

// The device's time in whole Unix seconds, rounded down. Readings taken before and after a call
// therefore bracket a time that the call itself read and rounded the same way.
std::int64_t DeviceSeconds() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

TEST(ServerManagerTest, TheClockIsEmptyUntilInitialize) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // Asking for the clock before it is set is a caller's error and throws, so HasServerTime has
    // to be checked first wherever that may happen.
    EXPECT_FALSE(ServerManager::HasServerTime());
    EXPECT_THROW(ServerManager::ServerTime(), std::logic_error);
}

// A time server that answers `body` to every GET.
class TimeServer {
public:
    // The route's lambda captures this and reads m_Body on each request, so the object must stay
    // where it was built. Only the time URL is served; the server URL points at port 1, since
    // these tests need no answer from the game API.
    explicit TimeServer(std::string body)
        : m_Body(std::move(body)), m_Http([this](httplib::Server& routes) {
              routes.Get(TimePath, [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(m_Body, "application/json");
              });
          }) {
        ConfigureLoopbackServer("http://127.0.0.1:1", m_Http.Url(TimePath));
    }

private:
    // Declared before m_Http, so it is built first and destroyed last: the body exists for as long
    // as the HTTP server may read it.
    std::string m_Body;
    TestHttpServer m_Http;
};

TEST(ServerManagerTest, InitializeTakesTheServersTime) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    // An hour off the device's clock: a device set wrong by that much is common.
    const std::int64_t serverTime = DeviceSeconds() + Hour;
    TimeServer server(TimeAnswer(serverTime));
    // The capture starts before Initialize, so an error logged at any point of the task is seen by
    // the check below.
    LogCapture errors(Engine::LogLevel::Error);
    Engine::Task<void> initialize = ServerManager::Initialize();
    RunUntilDone(loop, initialize);
    initialize.GetResult();
    ASSERT_TRUE(ServerManager::HasServerTime());
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), serverTime);
    EXPECT_TRUE(errors.Messages().empty());
    // Mid-second: the clock subtracts single-precision counters, so an exact whole second
    // can read a hair short of it.
    loop.RunFor(2500);
    // 2500 ms have passed on the virtual clock, of which two whole seconds count.
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), serverTime + 2);
}

// A clock nobody could be at would have every signed request refused: the device's stands in,
// and the refusal is logged.
TEST(ServerManagerTest, AnImplausibleServerTimeFallsBackToTheDeviceClock) {
    struct Case {
        const char* what;
        std::string body;
    };
    // Read once for the whole table. The cases three days off lie far enough outside the allowed
    // skew that the time the loop takes does not matter.
    const std::int64_t now = DeviceSeconds();
    // The smallest integer is a case of its own because its distance from the device's clock does
    // not fit in 64 bits, so a plain subtraction would overflow.
    const Case cases[] = {
        {"year 3 million", TimeAnswer(99999999999999)},
        {"minus one", TimeAnswer(-1)},
        {"zero", TimeAnswer(0)},
        {"the smallest integer", TimeAnswer(std::numeric_limits<std::int64_t>::min())},
        {"no time at all", R"({"localTime":0.5})"},
        {"the day before the build", TimeAnswer(ServerManager::BuildTime() - 24 * Hour)},
        {"three days ahead", TimeAnswer(now + 72 * Hour)},
        {"three days behind", TimeAnswer(now - 72 * Hour)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loop, server and log capture are built anew for each case, so a clock set or an error
        // logged by one case does not reach the next.
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        TimeServer server(c.body);
        LogCapture errors(Engine::LogLevel::Error);
        const std::int64_t before = DeviceSeconds();
        Engine::Task<void> initialize = ServerManager::Initialize();
        RunUntilDone(loop, initialize);
        EXPECT_NO_THROW(initialize.GetResult());
        // The record holds the stamp as it was synced, while NowStamp adds the time passed since.
        // The stamp must lie between the two device readings around the call.
        const std::int64_t synced = ServerManager::ServerTime().Record().timeStamp;
        EXPECT_GE(synced, before);
        EXPECT_LE(synced, DeviceSeconds());
        // Stops the test on a mismatch, as the next check reads the first message.
        ASSERT_EQ(errors.Messages().size(), 1u);
        EXPECT_NE(errors.Messages()[0].find("using the device clock"), std::string::npos)
            << errors.Messages()[0];
    }
}

// The plausibility rule on its own, at its edges.
TEST(ServerManagerTest, APlausibleTimeIsAfterTheBuildAndNearTheDevicesClock) {
    // BuildTime cut down to midnight UTC, where the rule's lower edge lies. A build at 1709290000,
    // for example, is 38800 seconds into its day and gives 1709251200.
    const std::int64_t build = ServerManager::BuildTime() - ServerManager::BuildTime() % (24 * Hour);
    // 400 days on, so that the times a skew either side of the device's clock are well past the
    // build and the skew alone decides.
    const std::int64_t device = build + 400 * 24 * Hour;
    // The edge itself is still allowed: a difference of exactly MaxClockSkew passes in both
    // directions and one second more fails.
    EXPECT_FALSE(ServerManager::ImplausibleTime(device + ServerManager::MaxClockSkew, device));
    EXPECT_FALSE(ServerManager::ImplausibleTime(device - ServerManager::MaxClockSkew, device));
    EXPECT_TRUE(ServerManager::ImplausibleTime(device + ServerManager::MaxClockSkew + 1, device));
    EXPECT_TRUE(ServerManager::ImplausibleTime(device - ServerManager::MaxClockSkew - 1, device));
    // One second from the device's clock, so the skew allows it and the build day alone refuses
    // it.
    EXPECT_TRUE(ServerManager::ImplausibleTime(build - 1, build));
    // A device clock stopped in the past cannot judge: then any time of the game's lifetime will do.
    EXPECT_FALSE(ServerManager::ImplausibleTime(device, 0));
    // With the device at 0 the skew is ignored. What remains is a window from the build day's
    // midnight to at most LatestAfterBuild later.
    EXPECT_FALSE(ServerManager::ImplausibleTime(build, 0));
    EXPECT_TRUE(ServerManager::ImplausibleTime(build + ServerManager::LatestAfterBuild + 1, 0));
    EXPECT_TRUE(ServerManager::ImplausibleTime(build - 1, 0));
}

// Whatever keeps the time from being read, the device's UTC clock stands in and the reason
// is logged; the game starts either way.
TEST(ServerManagerTest, AnUnreadableServerTimeFallsBackToTheDeviceClock) {
    struct Case {
        const char* what;
        std::function<void(httplib::Response&)> answer; // null: nothing listens
    };
    const Case cases[] = {
        {"unreachable endpoint", nullptr},
        {"HTTP error", [](httplib::Response& r) { r.status = 500; }},
        {"not JSON", [](httplib::Response& r) { r.set_content("<html>gateway</html>", "text/html"); }},
        {"wrong record",
         [](httplib::Response& r) { r.set_content(R"({"CurrentTime":"soon"})", "text/plain"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        // Stays null for the unreachable case. For the others it holds the server until the end of
        // the iteration, past the last request.
        std::unique_ptr<TestHttpServer> server;
        std::string timeUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + TimePath;
        if (c.answer) {
            server = std::make_unique<TestHttpServer>([&c](httplib::Server& routes) {
                // Captures c by reference, which is sound because the cases array outlives each
                // iteration's server.
                routes.Get(TimePath, [&c](const httplib::Request&, httplib::Response& r) { c.answer(r); });
            });
            timeUrl = server->Url(TimePath);
        }
        ConfigureLoopbackServer("http://127.0.0.1:1", timeUrl);
        LogCapture errors(Engine::LogLevel::Error);
        const std::int64_t before = DeviceSeconds();
        Engine::Task<void> initialize = ServerManager::Initialize();
        RunUntilDone(loop, initialize);
        EXPECT_NO_THROW(initialize.GetResult());
        const std::int64_t after = DeviceSeconds();
        const std::int64_t synced = ServerManager::ServerTime().Record().timeStamp;
        EXPECT_GE(synced, before);
        EXPECT_LE(synced, after);
        // The virtual clock has not moved a whole second since the sync, however long the request
        // took in real time.
        EXPECT_EQ(ServerManager::ServerTime().NowStamp(), synced);
        // Asks only that something was logged, not how many messages or which.
        EXPECT_FALSE(errors.Messages().empty());
    }
}

TEST(ServerManagerTest, WithoutSettingsTheDeviceClockStandsInQuietly) {
    // No settings are configured here, so there is no time URL to ask. That counts as offline
    // play, unlike a URL that fails.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    LogCapture errors(Engine::LogLevel::Error);
    Engine::Task<void> initialize = ServerManager::Initialize();
    RunUntilDone(loop, initialize);
    initialize.GetResult();
    // The tolerance of two seconds covers the real time between the sync and this second reading
    // of the device's clock.
    EXPECT_NEAR(static_cast<double>(ServerManager::ServerTime().NowStamp()),
                static_cast<double>(DeviceSeconds()), 2.0);
    EXPECT_TRUE(errors.Messages().empty()) << "offline play is no failure";
}

TEST(ServerManagerTest, FailedGetNamesTheUrl) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    TestHttpServer server([](httplib::Server& routes) {
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    });
    LogCapture errors(Engine::LogLevel::Error);
    Engine::Task<std::string> get = ServerManager::GetRequestAsync(server.Url("/missing"));
    RunUntilDone(loop, get);
    // GetResult rethrows what ended the task. The exception names the URL, while the HTTP status
    // goes to the log.
    try {
        get.GetResult();
        FAIL() << "a 404 answer was taken as a success";
    } catch (const RequestFailException& error) {
        EXPECT_EQ(std::string(error.what()), "Request fail url =" + server.Url("/missing"));
    }
    EXPECT_EQ(errors.Messages(), std::vector<std::string>{"HTTP status 404"});
}

// Login days are calendar days (UTC) counted from the first login's day.
class LoginDayTest : public ::testing::Test {
protected:
    // Logs in at `loginTime` an account first seen at `firstLoginTime`; returns the events logged.
    std::vector<std::string> LoginAt(std::int64_t loginTime, std::int64_t firstLoginTime) {
        // Must come before AnalyzeTimes, which takes the time of this login from the server clock.
        SyncServerClock(loop, loginTime);
        LogCapture log(Engine::LogLevel::Log);
        UserInfo info;
        // The record keeps Unix seconds in an int; the dates used here, near 1.7 billion, fit
        // below its limit of about 2.1 billion.
        info.first_login_time = static_cast<int>(firstLoginTime);
        ServerManager::AnalyzeTimes(info);
        std::vector<std::string> events;
        // Keeps messages that begin with the event prefix. rfind with position 0 can match only at
        // the start, so other log lines are dropped.
        for (const std::string& message : log.Messages())
            if (message.rfind("log event: ", 0) == 0)
                events.push_back(message);
        return events;
    }

    // One loop serves all the logins of a test, so later logins meet the flags left by earlier
    // ones; gtest builds a new fixture for the next test.
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
};

TEST_F(LoginDayTest, ALoginOnTheNextCalendarDayCountsAsTheSecondDay) {
    // 22:00 on March 1st, late enough that a few hours cross midnight.
    const std::int64_t firstLogin = March1st2024 + 22 * Hour;
    EXPECT_TRUE(LoginAt(firstLogin, firstLogin).empty());
    EXPECT_FALSE(LocalStorage::IsSecondDayLogin());
    EXPECT_EQ(LocalStorage::FirstLoginTime(), FromUnixSeconds(firstLogin));

    const std::int64_t threeHoursLater = firstLogin + 3 * Hour; // 01:00 the next day
    EXPECT_EQ(LoginAt(threeHoursLater, firstLogin),
              std::vector<std::string>{"log event: cus_retention_day_1_login param: "});
    EXPECT_TRUE(LocalStorage::IsSecondDayLogin());
    EXPECT_EQ(LocalStorage::ThisLoginTime(), FromUnixSeconds(threeHoursLater));

    // Once seen, the day is not reported again.
    EXPECT_TRUE(LoginAt(threeHoursLater + Hour, firstLogin).empty());
}

TEST_F(LoginDayTest, A27HourLaterLoginFallsTwoCalendarDaysOn) {
    const std::int64_t firstLogin = March1st2024 + 22 * Hour;
    // 22:00 plus 27 hours is 01:00 on March 3rd. Counting elapsed days would give one and report
    // the second-day login; counting calendar days gives two.
    EXPECT_TRUE(LoginAt(firstLogin + 27 * Hour, firstLogin).empty());
    EXPECT_FALSE(LocalStorage::IsSecondDayLogin());
}

TEST_F(LoginDayTest, SeventhAndFifteenthDaysAreTrackedApart) {
    const std::int64_t firstLogin = March1st2024 + 9 * Hour;
    const std::int64_t day = 24 * Hour;
    // One second past midnight on March 8th, seven calendar days on, though only 6 days and 15
    // hours after the first login.
    EXPECT_EQ(LoginAt(March1st2024 + 7 * day + 1, firstLogin),
              std::vector<std::string>{"log event: cus_retention_day_7_login param: "});
    EXPECT_TRUE(LocalStorage::IsSeventhDayLogin());
    EXPECT_FALSE(LocalStorage::IsSecondDayLogin());
    // The very midnight that starts the day is not yet "on" it.
    EXPECT_TRUE(LoginAt(March1st2024 + 15 * day, firstLogin).empty());
    // 23:59:59 on March 16th, the last second of day 15. The login at that day's midnight left no
    // mark, so the event can still be logged here.
    EXPECT_EQ(LoginAt(March1st2024 + 16 * day - 1, firstLogin),
              std::vector<std::string>{"log event: cus_retention_day_15_login param: "});
    EXPECT_TRUE(LocalStorage::IsFifteenthDayLogin());
}

} // namespace
} // namespace Tesselle::Server
