// ServerManager's login sequence: the login or the stored token, the user information and the
// game configuration.
#include "game/server/ServerManager.h"

#include "engine/core/Log.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/scene/World.h"
#include "engine/task/Waits.h"
#include "framework/utility/Utility.h"
#include "game/data/PlayerData.h"
#include "game/pages/UILogoutPopup.h"
#include "game/server/ApiPath.h"
#include "sdk/bridge/EventAnalysisUtil.h"

#include <algorithm>
#include <string>

namespace Tesselle::Server {

namespace {

constexpr const char* GameSceneName = "GameScene";

bool IsGameSceneActive() {
    return Engine::World::Get().ActiveSceneName() == GameSceneName;
}

} // namespace

Engine::Task<void> ServerManager::LoginUntilSuccessAsync() {
    double pause = FirstLoginRetrySeconds;
    while (true) {
        // Declared outside the try because C++ does not allow co_await inside a handler: the
        // handler only keeps the text, and the pause happens after it.
        std::string failure;
        try {
            Engine::Task<void> login = LoginAsync();
            co_await login;
            co_return;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        Engine::Log::Warning("login failed (" + failure + "); trying again in " +
                             std::to_string(static_cast<int>(pause)) + " s");
        // Delay takes milliseconds, hence the factor. Unscaled time keeps the retries going at the
        // same pace when game time is slowed or paused.
        co_await Engine::Delay(pause * 1000, Engine::TimeKind::Unscaled);
        // The pauses run 5, 10, 20, 40, 80, 160 and then 300 seconds, as 320 is cut to the limit
        // and stays there.
        pause = std::min(pause * 2, LastLoginRetrySeconds);
    }
}

Engine::Task<void> ServerManager::LoginAsync() {
    // A stored token skips the login request; whether the server still accepts it shows in the
    // answer to the user information call.
    if (!Token().Value().empty()) {
        co_await GetUserInfoAsync();
        co_return;
    }
    LoginRequest request;
    request.device_id = KorvoFramework::Utility::GetDeviceId();
    ServerResponse<UserInfo> response = co_await PostDataAsync<UserInfo>(ApiPath::Login, request, false);
    if (response.code == ResultCode::Success) {
        const UserInfo& user = response.Data();
        AnalyzeTimes(user);
        // Must be set before the next call, because BuildFields reads the token from here to add
        // it to the request. If that call throws, the token stays stored and the next attempt
        // takes the branch above.
        Token().SetValue(user.token);
        co_await GetUserInfoAsync();
        // Logged only for a login made with the device id, not for a start with a stored token.
        Util::EventAnalysisUtil::TraceVEvent("cus_login");
    } else if (response.code == ResultCode::LoginInvalid) {
        co_await ShowLoginFailPopup();
    }
}

Engine::Task<void> ServerManager::GetUserInfoAsync() {
    ServerResponse<GameInfoResponse> response =
        co_await PostDataAsync<GameInfoResponse>(ApiPath::Info, std::nullopt, false);
    if (response.code == ResultCode::Success) {
        const GameInfoResponse& info = response.Data();
        AnalyzeTimes(info.user_info);
        // Filled before the message goes out, so that subscribers reading PlayerData find the
        // values of this answer.
        Data::PlayerData::Instance().InitServerData(info);
        Engine::MessageBroker::Default().Publish(info.user_info);
    } else if (response.code == ResultCode::LoginInvalid) {
        co_await ShowLoginFailPopup();
    }
}

// The wait has no time limit, so the login calls that await this do not finish until the game
// scene is active.
Engine::Task<void> ServerManager::ShowLoginFailPopup() {
    // The answer may come while the loading scene is still up; the popup belongs to the game's.
    co_await Engine::WaitUntil(&IsGameSceneActive);
    UI::Me::UILogoutPopup::Show("");
}

Engine::Task<std::optional<GameConfigResponse>> ServerManager::GetGameConfigInfo() {
    ServerResponse<GameConfigResponse> response =
        co_await PostDataAsync<GameConfigResponse>(ApiPath::Config, std::nullopt, false);
    if (response.code != ResultCode::Success)
        co_return std::nullopt;
    // Can still be empty on success, when the answer carries no data.
    co_return std::move(response.data);
}

} // namespace Tesselle::Server
