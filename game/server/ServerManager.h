#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/reactive/Subject.h"
#include "engine/task/Task.h"
#include "framework/reactive/LocalStringProperty.h"
#include "game/data/ServerMessages.h"
#include "game/data/SyncTime.h"
#include "game/server/RequestFailException.h"
#include "game/server/RequestRecords.h"
#include "game/server/ResponseRecords.h"
#include "game/server/ServerResponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tesselle::Server {

// The game's client of its server. Static members only; what they keep (the server clock,
// the login token, the request hooks) belongs to the current main loop.
//
// Every game API call is a POST of a signed form to SERVER_URL + a "/v1/..." path: the
// request record's fields, then "t" (the server clock's Unix seconds), "package_name",
// "token" (only while logged in) and "version_code" 1, then "digest", the MD5 of all their
// values in name order followed by SERVER_SECRET. The answer is a JSON envelope, Base64
// encoded, its characters reversed. Main thread only.
class ServerManager {
public:
    using TokenProperty = KorvoFramework::LocalReactiveProperty::LocalStringProperty;

    // When this game was built (Unix seconds).
    static std::int64_t BuildTime();
    // How far the server's clock may be from the device's.
    static constexpr std::int64_t MaxClockSkew = 2 * 24 * 3600;
    // Without a device clock to judge by, the server's may be at most this far after the build.
    static constexpr std::int64_t LatestAfterBuild = 50LL * 366 * 24 * 3600;

    // Makes the server clock and sets it from the server-time endpoint (SERVER_TIME_URL).
    // Never fails: when the time cannot be read, or is not plausible (ImplausibleTime), the
    // error is logged and the device's UTC clock stands in for the server's for the rest of the
    // run, as it does without settings (offline).
    static Engine::Task<void> Initialize();
    // Why a server time of `serverSeconds` cannot be right when the device says `deviceSeconds`
    // (both Unix seconds): before the day of the build, or more than MaxClockSkew from the
    // device clock (when that is after the build; else more than LatestAfterBuild after it).
    // None when it can be.
    static std::optional<std::string> ImplausibleTime(std::int64_t serverSeconds, std::int64_t deviceSeconds);

    static bool HasServerTime();
    // The server clock; throws std::logic_error before Initialize has made it.
    static SyncTime& ServerTime();

    // Login-day tracking for the user record of a login or user-information answer: stores
    // this login's time and the first login's, and logs each retention event the first time a
    // login falls on its day: the calendar day (UTC) 1, 7 or 15 days after the first login's.
    static void AnalyzeTimes(const UserInfo& info);

    // ---- login state and request hooks

    // The login token, kept in the device store under "token"; empty while not logged in.
    // Never written to a log.
    static TokenProperty& Token();
    // Called with a request's withBlock flag just before it is sent, and again when its
    // transfer has ended, whatever the outcome (also when the waiting task is dropped), so an
    // overlay that counts them always closes.
    static Engine::Subject<bool>& onRequest();
    static Engine::Subject<bool>& onResponse();

    // ---- the signed POST pipeline

    // Posts the record `obj` (a request record converts by itself; std::nullopt: no fields of
    // its own) to SERVER_URL + `api` and reads the answer as the envelope of T. Fails with
    // RequestFailException for an HTTP error status ("Request fail url =" + the URL) or a
    // failed transfer (the transfer's error text); with the JSON reader's error for an answer
    // that does not decode to an envelope; with ForbiddenException for code 400. Every other
    // code is the caller's to test.
    template <class T>
    static Engine::Task<ServerResponse<T>>
    PostDataAsync(std::string api, std::optional<nlohmann::ordered_json> obj, bool withBlock);
    // The same up to the decoded answer text ("" when the body could not be decoded). A
    // record that BuildFields or FieldText refuses fails with std::invalid_argument.
    static Engine::Task<std::string> PostDataAsync(std::string api, std::optional<nlohmann::ordered_json> obj,
                                                   bool withBlock);
    // The fields of a request: the record's (none: an empty object), then t, package_name,
    // token when logged in, version_code. Throws std::invalid_argument for a record that is
    // not an object or that uses one of the added names.
    static nlohmann::ordered_json BuildFields(std::optional<nlohmann::ordered_json> obj);
    // Signs `parameters` (a flat object), posts them to `url` and decodes the answer.
    static Engine::Task<std::string> PostRequestAsync(std::string url, nlohmann::ordered_json parameters,
                                                      bool withBlock);

    // The digest: the values' texts in name order, then SERVER_SECRET, MD5 in lower-case hex.
    static std::string CreateToken(const nlohmann::ordered_json& object);
    // The form: every property in the object's order with its value's text, then "digest".
    static Engine::HttpForm CreateForm(const nlohmann::ordered_json& object, const std::string& digest);
    // 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes.
    static std::string GetMd5Hash(std::string_view text);
    // An answer body: its characters reversed, Base64-decoded, read as UTF-8. Anything that
    // does not decode logs the warning "result is empty" and gives "".
    static std::string DncodeServerResponse(std::string_view body);
    // A value as it travels, the same in the form and in the digest: a string unchanged, an
    // integer in decimal digits, a float as its shortest decimal text with a point ("0.05",
    // "5.0"), a bool as true/false. Throws std::invalid_argument for anything else (a null,
    // a list, a record, a float that is not finite).
    static std::string FieldText(const nlohmann::ordered_json& value);

    // ---- the plain GET (the server clock)

    // A plain GET of `url`: the body of a successful answer, unchanged. An HTTP error status
    // or a failed transfer is logged and throws RequestFailException("Request fail url =" + url).
    static Engine::Task<std::string> GetRequestAsync(std::string url, bool withBlock = false);
    static Engine::Task<std::string> GetDataAsync(std::string url, bool withBlock = false) {
        return GetRequestAsync(std::move(url), withBlock);
    }
    // The same, read as a JSON record T; the JSON reader's error when the body is not one.
    template <class T> static Engine::Task<T> GetDataAsync(std::string url, bool withBlock = false);

    // ---- the login sequence

    // The pauses between login attempts: the first, doubled after each failure up to the last.
    static constexpr double FirstLoginRetrySeconds = 5;
    static constexpr double LastLoginRetrySeconds = 300;

    // LoginAsync until it succeeds: a failure of the network or the server (any failure of
    // LoginAsync) is logged and tried again after FirstLoginRetrySeconds of real time, then after
    // pauses twice as long each time up to LastLoginRetrySeconds. No overlay; an answer 1001 is a
    // success here (LoginAsync shows its popup). Ends with the loop.
    static Engine::Task<void> LoginUntilSuccessAsync();
    // Logs in with the device id unless a token is stored, then fetches the user information.
    // An answer 1001 (login not valid) shows the logout popup; other codes leave things as
    // they were. Transport errors and refusals fail the task.
    static Engine::Task<void> LoginAsync();
    // "/v1/info": fills PlayerData and publishes the user record (a UserInfo message).
    static Engine::Task<void> GetUserInfoAsync();
    // Waits for the game scene to be active, then opens the logout popup. The token stays.
    static Engine::Task<void> ShowLoginFailPopup();
    // "/v1/config": the data on code 0, none otherwise.
    static Engine::Task<std::optional<GameConfigResponse>> GetGameConfigInfo();

    // ---- endpoints. Each fails with the pipeline's errors unless it says otherwise.

    // "/v1/user/feedback". An empty name or phone is sent as an empty field.
    static Engine::Task<ServerResponse<FeedbackResponse>> FeedbackAsync(std::string content, std::string name,
                                                                        std::string phone);
    // "/v1/game/play", a level started: code 0 syncs PlayerData's energy.
    static Engine::Task<ServerResponse<CrushInfo>> StartLevelAsync();
    // "/v1/game/sp/add", an energy refill: code 0 syncs PlayerData's energy.
    static Engine::Task<ServerResponse<SPAddResponse>> AddSPAsync();
    // "/v1/slot/reward": code 0 sets PlayerData's cash, and a cash win (above 0, not the 5.0
    // that is not a win of the level's count) counts one more slot win.
    static Engine::Task<ServerResponse<SlotRewardResponse>> SlotRewardAsync(float reward);
    // Shop and gift-card lists and the purchase: the data whatever the code (empty or none
    // when the answer has none).
    static Engine::Task<std::vector<ShopItemInfo>> RequestShopItems();
    static Engine::Task<std::optional<ShopItemBuyResponse>> RequestBuyShopItems(int reward_id);
    static Engine::Task<std::vector<CashRedeemItemInfo>> RequestCashRedeemList();
    // "/v1/redeem/cash" and its history: the data on code 0. Another code or any failure of
    // the call is logged and gives none; these two never fail.
    static Engine::Task<std::optional<CashRedeemResponse>> RequestRedeemCash(std::string name,
                                                                             std::string email, int id);
    static Engine::Task<std::optional<std::vector<CashRedeemHistoryItemData>>> RequestCashRedeemHistory();
    // "/v1/user/alipay/sign": the sign text whatever the code; fails when the answer has none.
    static Engine::Task<std::string> SignAsync();
    // "/v1/user/alipay/bind".
    static Engine::Task<ServerResponse<BindResponse>> BindAysnc(std::string authCode);

private:
    // Sends one request between the onRequest and onResponse calls.
    static Engine::Task<Engine::HttpResponse> SendAsync(Engine::HttpRequest request, bool withBlock);
};

template <class T>
Engine::Task<ServerResponse<T>>
ServerManager::PostDataAsync(std::string api, std::optional<nlohmann::ordered_json> obj, bool withBlock) {
    const std::string text = co_await PostDataAsync(std::move(api), std::move(obj), withBlock);
    ServerResponse<T> response = ReadServerResponse<T>(text);
    co_return std::move(response);
}

template <class T> Engine::Task<T> ServerManager::GetDataAsync(std::string url, bool withBlock) {
    const std::string text = co_await GetDataAsync(std::move(url), withBlock);
    const nlohmann::json document = nlohmann::json::parse(text);
    co_return Engine::Json::FromJson<T>(document);
}

} // namespace Tesselle::Server
