#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/task/Task.h"
#include "game/server/RequestFailException.h"
#include "game/server/ServerMessages.h"
#include "game/server/SyncTime.h"

#include <string>
#include <utility>

namespace Tesselle::Server {

// The game's client of its server. Static members only; what they keep (the server clock)
// belongs to the current main loop.
class ServerManager {
public:
    // Makes the server clock and sets it from the server-time endpoint (SERVER_TIME_URL).
    // Never fails: when the time cannot be read the error is logged and the device's UTC clock
    // stands in for the server's for the rest of the run.
    static Engine::Task<void> Initialize();

    static bool HasServerTime();
    // The server clock; throws std::logic_error before Initialize has made it.
    static SyncTime& ServerTime();

    // Login-day tracking for the user record of a login or user-information answer: stores
    // this login's time and the first login's, and logs each retention event the first time a
    // login falls on its day: the calendar day (UTC) 1, 7 or 15 days after the first login's.
    static void AnalyzeTimes(const UserInfo& info);

    // A plain GET of `url`: the body of a successful answer, unchanged. An HTTP error status
    // or a failed transfer is logged and throws RequestFailException("Request fail url =" + url).
    static Engine::Task<std::string> GetRequestAsync(std::string url);
    static Engine::Task<std::string> GetDataAsync(std::string url) { return GetRequestAsync(std::move(url)); }
    // The same, read as a JSON record T; the JSON reader's error when the body is not one.
    template <class T> static Engine::Task<T> GetDataAsync(std::string url);
};

template <class T> Engine::Task<T> ServerManager::GetDataAsync(std::string url) {
    const std::string text = co_await GetDataAsync(std::move(url));
    const nlohmann::json document = nlohmann::json::parse(text);
    co_return Engine::Json::FromJson<T>(document);
}

} // namespace Tesselle::Server
