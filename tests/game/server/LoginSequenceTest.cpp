/*
 * Runs ServerManager's login and configuration calls against FakeGameApi and checks the requests
 * that arrive, the stored token and what PlayerData holds afterwards. Without a token a login goes
 * to "/v1/user/login" and then "/v1/info"; with one it goes straight to "/v1/info". The token
 * outlives a session through its folder, so a test reuses the folder for a second start and takes
 * a fresh one to begin without a token.
 */
#include "game/server/ServerManager.h"

#include "engine/reactive/MessageBroker.h"
#include "engine/scene/World.h"
#include "framework/utility/Utility.h"
#include "game/data/PlayerData.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ClientSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace Tesselle::Server {
namespace {

using Data::PlayerData;
using KorvoFramework::Testing::LogCapture;
using nlohmann::ordered_json;
using Testing::ClientSession;
using Testing::FakeGameApi;
using Paths = std::vector<std::string>;

// The user record of both the login answer and "user_info". Only `token` varies: the login passes
// a real one, GameInfo() an empty one.
ordered_json UserRecord(const std::string& token) {
    return {{"account_type", 1},
            {"name", "Mia"},
            {"avatar", "avatar-3"},
            {"level", 4},
            {"coins", 0},
            {"cash", 12.5},
            {"first_login_time", Testing::FakeNow},
            {"user_type", 0},
            {"token", token},
            {"invite_code", "INV42"},
            {"can_be_invite", 1}};
}

// The empty token here must not replace the one from the login: the first test still finds "tok-1"
// after this answer.
ordered_json GameInfo() {
    return {
        {"user_info", UserRecord("")},
        {"crush_info",
         {{"sp", 3},
          {"sp_is_cd", false},
          {"sp_cd_end_time", 0},
          {"config",
           {{"sp_cd_duration", 300}, {"sp_full_count", 5}, {"sp_add_count", 5}, {"sp_recover_count", 1}}}}}};
}

// The loading page's part of a start: clock, login, configuration.
class LoginSequenceTest : public ::testing::Test {
protected:
    LoginSequenceTest() {
        m_Api.Answer("/v1/user/login", 0, UserRecord("tok-1"));
        m_Api.Answer("/v1/info", 0, GameInfo());
        m_Api.Answer(
            "/v1/config", 0,
            {{"withdraw_config", {{"description_limit_text", "d"}, {"dialog_limit_text", "邀请好友"}}},
             {"ad_config", {{"public_time", 30}, {"inter_time", 60}, {"inter_start_level", 3}}}});
    }

    // Each call opens the same folder, so a second session finds what the first stored. The
    // pointer lets a test end one session before it starts the next.
    std::unique_ptr<ClientSession> Start() {
        return std::make_unique<ClientSession>(Testing::SettingsFor(m_Api), m_Folder.Path());
    }

    // Runs the login and the configuration request as the loading page does. Returns how
    // many requests the server had received when "cus_login" was logged (-1: never).
    int LoginThenConfig(ClientSession& session, std::optional<GameConfigResponse>& config) {
        int requestsAtEvent = -1;
        const auto listener =
            Engine::Log::AddListener(Engine::ListenerThread::MainOnly, [&](const Engine::LogMessage& m) {
                // rfind at position 0 tests for a prefix; the space after the name keeps a longer
                // event name from matching. The count is taken at the moment of the event, as
                // "/v1/config" is counted too by the end.
                if (m.text.rfind("log event: cus_login ", 0) == 0)
                    requestsAtEvent = static_cast<int>(m_Api.Requests().size());
            });
        session.Await(ServerManager::LoginAsync());
        config = session.Await(ServerManager::GetGameConfigInfo());
        Engine::Log::RemoveListener(listener);
        return requestsAtEvent;
    }

    TemporaryFolder m_Folder;
    FakeGameApi m_Api{Testing::TestSecret, Testing::FakeNow};
};

TEST_F(LoginSequenceTest, AFirstStartLogsInThenFetchesTheUserThenTheConfig) {
    auto session = Start();
    std::vector<UserInfo> published;
    Engine::Subscription onUser = Engine::MessageBroker::Default().Receive<UserInfo>(
        [&published](const UserInfo& user) { published.push_back(user); });

    std::optional<GameConfigResponse> config;
    EXPECT_EQ(LoginThenConfig(*session, config), 2); // after "/v1/info", before "/v1/config"
    EXPECT_EQ(m_Api.Paths(), (Paths{"/v1/user/login", "/v1/info", "/v1/config"}));
    const std::vector<FakeGameApi::Request> requests = m_Api.Requests();
    EXPECT_EQ(requests[0].Field("device_id"), KorvoFramework::Utility::GetDeviceId());
    // The first request has no token because the folder is new; the second already carries the one
    // from the first answer.
    EXPECT_FALSE(requests[0].Field("token").has_value());
    EXPECT_EQ(requests[1].Field("token"), "tok-1");
    EXPECT_EQ(ServerManager::Token().Value(), "tok-1");

    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.Name().Value(), "Mia");
    EXPECT_EQ(player.CompleteLevel().Value(), 4);
    EXPECT_FLOAT_EQ(player.Cash().Value(), 12.5f);
    EXPECT_EQ(player.SP().Value(), 3);
    EXPECT_FALSE(player.SingleMode());
    // Both answers carry a user record, yet UserInfo is published once.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].invite_code, "INV42");

    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->ad_config.inter_start_level, 3);
    EXPECT_EQ(config->withdraw_config.dialog_limit_text, "邀请好友");
}

TEST_F(LoginSequenceTest, TheNextStartUsesTheStoredTokenAndLogsNoLogin) {
    {
        auto first = Start();
        first->Await(ServerManager::LoginAsync());
    }
    // Login and info make this 2, so the second start's requests are at indexes 2 and 3 and the
    // total is 4.
    const std::size_t firstRun = m_Api.Requests().size();
    auto second = Start();
    EXPECT_EQ(ServerManager::Token().Value(), "tok-1");
    std::optional<GameConfigResponse> config;
    EXPECT_EQ(LoginThenConfig(*second, config), -1);
    const std::vector<FakeGameApi::Request> requests = m_Api.Requests();
    ASSERT_EQ(requests.size(), firstRun + 2);
    EXPECT_EQ(requests[firstRun].path, "/v1/info");
    EXPECT_EQ(requests[firstRun].Field("token"), "tok-1");
    EXPECT_EQ(requests[firstRun + 1].path, "/v1/config");
    EXPECT_EQ(PlayerData::Instance().Name().Value(), "Mia");
}

// A login the server no longer accepts shows the logout popup, but only over the game scene,
// even when the answer came while the loading scene was up. The token stays.
TEST_F(LoginSequenceTest, AnInvalidLoginWaitsForTheGameSceneToShowTheLogoutPopup) {
    // The stored token picks the path: an empty one leads to the login request, while "tok-old"
    // skips it and is refused at "/v1/info".
    struct Case {
        const char* refusedPath;
        const char* storedToken;
    };
    for (const Case& c : {Case{"/v1/user/login", ""}, Case{"/v1/info", "tok-old"}}) {
        SCOPED_TRACE(c.refusedPath);
        TemporaryFolder folder;
        ClientSession session(Testing::SettingsFor(m_Api), folder.Path());
        ServerManager::Token().SetValue(c.storedToken);
        m_Api.Answer(c.refusedPath, 1001, nullptr, "login expired");
        LogCapture log(Engine::LogLevel::Log);
        Engine::Task<void> login = ServerManager::LoginAsync();
        session.Loop().RunUntil(
            [&] {
                // m_Api keeps the first case's requests, so the last path is compared and not the
                // whole list.
                const Paths paths = m_Api.Paths();
                return !paths.empty() && paths.back() == c.refusedPath;
            },
            100000);
        // The request has arrived, but its answer may still be on the way; these frames let the
        // client handle it before the checks that no popup has shown.
        session.Loop().RunFrames(30);
        ASSERT_FALSE(login.IsCompleted());
        const auto popups = [&log] {
            return std::count_if(log.Messages().begin(), log.Messages().end(),
                                 [](const std::string& text) { return text.rfind("UILogoutPopup", 0) == 0; });
        };
        EXPECT_EQ(popups(), 0);

        // The scene has no objects; loading it is what lets the waiting login go on.
        Engine::World::Get().LoadScene("GameScene",
                                       [] { return std::vector<std::unique_ptr<Engine::GameObject>>{}; });
        session.Await(login);
        EXPECT_EQ(popups(), 1);
        EXPECT_EQ(ServerManager::Token().Value(), c.storedToken);
        EXPECT_FALSE(PlayerData::Instance().UserInfo.has_value());
        // Puts the fixture's answer back, as m_Api lives on into the next case. The std::string
        // makes this a comparison of text; two const char* would compare addresses.
        m_Api.Answer(c.refusedPath, 0,
                     c.refusedPath == std::string("/v1/info") ? GameInfo() : UserRecord("tok-1"));
    }
}

TEST_F(LoginSequenceTest, AFailedOrRefusedLoginLeavesTheTokenAndThePlayerAlone) {
    // `fails` tells whether LoginAsync throws: an HTTP error and code 400 do, while code 1002
    // completes without user data.
    struct Case {
        const char* what;
        void (*answer)(FakeGameApi&);
        bool fails;
    };
    const Case cases[] = {
        {"HTTP error", [](FakeGameApi& api) { api.AnswerRaw("/v1/user/login", "", 503); }, true},
        {"refusal", [](FakeGameApi& api) { api.Answer("/v1/user/login", 400, nullptr, "bad digest"); }, true},
        {"another code",
         [](FakeGameApi& api) { api.Answer("/v1/user/login", 1002, nullptr, "no device id"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        ClientSession session(Testing::SettingsFor(m_Api), folder.Path());
        c.answer(m_Api);
        const std::size_t before = m_Api.Requests().size();
        Engine::Task<void> login = ServerManager::LoginAsync();
        if (c.fails)
            EXPECT_ANY_THROW(session.Await(login));
        else
            EXPECT_NO_THROW(session.Await(login));
        EXPECT_EQ(m_Api.Requests().size(), before + 1); // no "/v1/info" after it
        EXPECT_EQ(ServerManager::Token().Value(), "");
        EXPECT_FALSE(PlayerData::Instance().UserInfo.has_value());
    }
}

// A login that fails at start is tried again while the game runs, each pause twice the last up
// to five minutes, until the server answers; no attempt shows the overlay.
TEST_F(LoginSequenceTest, AFailedLoginIsTriedAgainWithGrowingPausesUntilItSucceeds) {
    auto session = Start();
    m_Api.AnswerRaw("/v1/user/login", "", 503);
    // The pause runs from an answer to the next attempt: the network's own time is not in it.
    std::vector<double> sentAt, answeredAt;
    Engine::MainLoop& loop = session->Loop();
    const auto sends = ServerManager::onRequest().Subscribe([&sentAt, &loop](const bool& withBlock) {
        EXPECT_FALSE(withBlock);
        sentAt.push_back(loop.Clock().RealtimeSinceStartup());
    });
    const auto answers = ServerManager::onResponse().Subscribe(
        [&answeredAt, &loop](const bool&) { answeredAt.push_back(loop.Clock().RealtimeSinceStartup()); });
    Engine::Task<void> login = ServerManager::LoginUntilSuccessAsync();
    // Doubling from 5 gives 160 at the sixth pause; the next would be 320 and is held at 300, and
    // the second 300 shows that the limit stays. The 8 pauses lie between 9 attempts, so the loop
    // below runs until the ninth is sent.
    const std::vector<double> pauses{5, 10, 20, 40, 80, 160, 300, 300};
    // The pauses add up to 915 seconds on the loop's clock, which the frames must pass within 30
    // real seconds; the deadline keeps a login that stops retrying from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sentAt.size() <= pauses.size() && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    ASSERT_GT(sentAt.size(), pauses.size());
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        // Pause i lies between answer i and attempt i + 1, counted from 0, so i = 0 is the 5
        // seconds before attempt 2. The slack below is for rounding, the larger one above for the
        // frame in which the pause runs out.
        const double gap = sentAt[i + 1] - answeredAt[i];
        EXPECT_GE(gap, pauses[i] - 0.001) << "attempt " << i + 2;
        EXPECT_LT(gap, pauses[i] + 0.1) << "attempt " << i + 2;
    }
    EXPECT_FALSE(login.IsCompleted());
    EXPECT_EQ(ServerManager::Token().Value(), "");

    // The ninth attempt may still have been answered with 503; then the one after it takes this
    // answer.
    m_Api.Answer("/v1/user/login", 0, UserRecord("tok-1"));
    session->Await(login);
    EXPECT_EQ(ServerManager::Token().Value(), "tok-1");
    EXPECT_TRUE(PlayerData::Instance().UserInfo.has_value());
}

TEST_F(LoginSequenceTest, TheConfigIsNoneUnlessTheServerSucceeds) {
    auto session = Start();
    // The answer carries data, but its code is not 0, and that decides.
    m_Api.Answer("/v1/config", 1002, {{"ad_config", {{"inter_time", 5}}}});
    EXPECT_FALSE(session->Await(ServerManager::GetGameConfigInfo()).has_value());
}

} // namespace
} // namespace Tesselle::Server
