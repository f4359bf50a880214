#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "game/data/GameConsts.h"
#include "game/data/LocalStorage.h"
#include "game/data/ServerClock.h"
#include "sdk/bridge/EventAnalysisUtil.h"

namespace Tesselle::Server {

namespace {

ServerTimeResponse DeviceTime() {
    ServerTimeResponse response;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    response.CurrentTime = now.time_since_epoch().count();
    return response;
}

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

Engine::Task<void> ServerManager::Initialize() {
    ServerClock::Start();
    ServerTimeResponse response;
    bool answered = false;
    if (!GameConsts::IsConfigured()) {
        Engine::Log::Info("no game server: the device clock stands in for the server's");
    } else {
        try {
            response = co_await GetDataAsync<ServerTimeResponse>(GameConsts::SERVER_TIME_URL());
            answered = true;
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("server time unavailable, using the device clock: ") +
                               error.what());
        }
    }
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
        const Ticks sinceDayStart = thisLogin - (DatePart(firstLogin) + std::chrono::days(day.days));
        if (sinceDayStart > Ticks::zero() && sinceDayStart < std::chrono::days(1)) {
            day.setSeen(true);
            Util::EventAnalysisUtil::TraceVEvent(day.eventKey);
        }
    }
}

Engine::Task<std::string> ServerManager::GetRequestAsync(std::string url, bool withBlock) {
    Engine::HttpRequest request;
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
