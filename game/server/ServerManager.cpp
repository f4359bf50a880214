/*
 * Sets the clock that request signing relies on, tracks login days and performs plain GET
 * requests. Initialize makes the clock first, then tries the server's time and falls back to the
 * device's when there are no settings, when the request throws or when ImplausibleTime objects.
 * AnalyzeTimes reads that clock, so it needs Initialize to have run. GetRequestAsync goes through
 * the same SendAsync as the signed POSTs, so the request hooks see it too, but its body is neither
 * signed nor decoded.
 */
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "game/data/GameConsts.h"
#include "game/data/LocalStorage.h"
#include "game/data/ServerClock.h"
#include "sdk/bridge/EventAnalysisUtil.h"

namespace Tesselle::Server {

namespace {

constexpr std::int64_t Day = 24 * 3600;

// Floors the device time to whole seconds, the unit of CurrentTime, so it can replace a server
// answer directly.
ServerTimeResponse DeviceTime() {
    ServerTimeResponse response;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    response.CurrentTime = now.time_since_epoch().count();
    return response;
}

// Ties a day offset to its stored flag and its event key; the function pointers let one loop in
// AnalyzeTimes serve every row.
struct RetentionDay {
    int days;
    bool (*isSeen)();
    void (*setSeen)(bool);
    const char* eventKey;
};

constexpr RetentionDay RetentionDays[] = {
    {1, &LocalStorage::IsSecondDayLogin, &LocalStorage::SetIsSecondDayLogin, "cus_retention_day_1_login"},
    {7, &LocalStorage::IsSeventhDayLogin, &LocalStorage::SetIsSeventhDayLogin, "cus_retention_day_7_login"},
    {15, &LocalStorage::IsFifteenthDayLogin, &LocalStorage::SetIsFifteenthDayLogin,
     "cus_retention_day_15_login"},
};

} // namespace

std::int64_t ServerManager::BuildTime() {
    return TESSELLE_BUILD_TIME;
}

std::optional<std::string> ServerManager::ImplausibleTime(std::int64_t serverSeconds,
                                                          std::int64_t deviceSeconds) {
    // Rounds down to midnight UTC: a build time of 200000 gives 172800. A server time from earlier
    // on the build day therefore still passes.
    const std::int64_t buildDay = BuildTime() - BuildTime() % Day;
    if (serverSeconds < buildDay)
        return "before this game was built";
    // A device clock before the build is wrong itself and cannot judge; the server's then
    // only has to be within a lifetime of the build.
    if (deviceSeconds < buildDay)
        return serverSeconds - buildDay > LatestAfterBuild
                   ? std::optional<std::string>("too far in the future")
                   : std::nullopt;
    // The limits themselves pass: with a skew of 172800, a server exactly that many seconds ahead
    // is accepted and one second more is refused.
    if (serverSeconds > deviceSeconds + MaxClockSkew || serverSeconds < deviceSeconds - MaxClockSkew)
        return "days away from the device clock";
    return std::nullopt;
}

Engine::Task<void> ServerManager::Initialize() {
    // Comes first because ServerTime(), used at the end, throws until the clock has been made.
    ServerClock::Start();
    ServerTimeResponse response;
    bool answered = false;
    if (!GameConsts::IsConfigured()) {
        Engine::Log::Info("no game server: the device clock stands in for the server's");
    } else {
        try {
            response = co_await GetDataAsync<ServerTimeResponse>(GameConsts::SERVER_TIME_URL());
            // Reached only once the body has been received and read as a record; a throw on the
            // way leaves the flag false.
            answered = true;
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("server time unavailable, using the device clock: ") +
                               error.what());
        }
    }
    // Every request is signed with this clock: a wrong one would have them all refused.
    if (answered) {
        if (auto why = ImplausibleTime(response.CurrentTime, DeviceTime().CurrentTime)) {
            Engine::Log::Error("the server's time " + std::to_string(response.CurrentTime) +
                               " is not plausible (" + *why + "), using the device clock");
            answered = false;
        }
    }
    // Overwrites a refused answer as well as a missing one, with the device time read afresh after
    // the wait.
    if (!answered)
        response = DeviceTime();
    ServerTime().SyncServerTime(response);
}

bool ServerManager::HasServerTime() {
    return ServerClock::Started();
}

SyncTime& ServerManager::ServerTime() {
    return ServerClock::Current();
}

void ServerManager::AnalyzeTimes(const UserInfo& info) {
    const DateTime thisLogin = ServerTime().Now();
    const DateTime firstLogin = FromUnixSeconds(info.first_login_time);
    LocalStorage::SetThisLoginTime(thisLogin);
    LocalStorage::SetFirstLoginTime(firstLogin);
    for (const RetentionDay& day : RetentionDays) {
        if (day.isSeen())
            continue;
        // Measured from midnight of the target day, both ends excluded. With a first login on 1
        // January at 20:00 and days 1, a login on 2 January at 09:00 gives 9 hours and counts; one
        // on 3 January at 00:00 gives 24 hours and does not.
        const Ticks sinceDayStart = thisLogin - (DatePart(firstLogin) + std::chrono::days(day.days));
        if (sinceDayStart > Ticks::zero() && sinceDayStart < std::chrono::days(1)) {
            // A fresh login runs this method twice, from LoginAsync and from GetUserInfoAsync; the
            // flag keeps the second pass from logging the event again.
            day.setSeen(true);
            Util::EventAnalysisUtil::TraceVEvent(day.eventKey);
        }
    }
}

Engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, bool withBlock) {
    Engine::HttpRequest request;
    // Copied rather than moved, since the exception below still needs the URL.
    request.url = url;
    Engine::HttpResponse response = co_await SendAsync(std::move(request), withBlock);
    if (!response.IsSuccess()) {
        Engine::Log::Error(response.IsNetworkError() ? response.error
                                                     : "HTTP status " + std::to_string(response.status));
        throw RequestFailException("Request fail url =" + url);
    }
    co_return std::move(response.body);
}

} // namespace Tesselle::Server
