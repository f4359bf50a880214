/*
 * Posts records through ServerManager::PostDataAsync and looks at both ends: the form FakeGameApi
 * received, with its field order and digest, and what the caller gets back. The typed call turns
 * the answer into a ServerResponse; the call without a type gives the decoded text. Code 400, an
 * HTTP error and a failed transfer throw, while a code such as 1001 comes back in the response. A
 * call that is sent fires a "request" hook and later a "response" hook, which the session lists
 * with their overlay flag and which must pair up however the call ends.
 */
#include "game/server/ServerManager.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/storage/DeviceStore.h"
#include "game/data/GameConsts.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ClientSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Tesselle::Server {
namespace {

using KorvoFramework::Testing::LogCapture;
using Testing::ClientSession;
using Testing::FakeGameApi;
using Names = std::vector<std::string>;
using Hooks = std::vector<std::pair<std::string, bool>>;

class RequestPipelineTest : public ::testing::Test {
protected:
    // The last request the fake received.
    FakeGameApi::Request Received() {
        // Throws when there is none, because back() on an empty vector is undefined and gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        const std::vector<FakeGameApi::Request> requests = m_Api.Requests();
        if (requests.empty())
            throw std::runtime_error("no request reached the server");
        return requests.back();
    }

    TemporaryFolder m_Folder;
    FakeGameApi m_Api{Testing::TestSecret, Testing::FakeNow};
    // Declared last: it is built from m_Api and m_Folder, and ends before them.
    ClientSession m_Session{Testing::SettingsFor(m_Api), m_Folder.Path()};
};

TEST_F(RequestPipelineTest, ANullRecordSendsOnlyTheAddedFields) {
    ServerManager::Token().SetValue("tok-1");
    m_Api.Answer("/v1/info", 0);
    EXPECT_EQ(
        m_Session.Await(ServerManager::PostDataAsync<GameInfoResponse>("/v1/info", std::nullopt, false)).code,
        0);
    const FakeGameApi::Request request = Received();
    // The added fields keep this order, with the digest last because it is computed from the
    // others.
    EXPECT_EQ(request.Names(), (Names{"t", "package_name", "token", "version_code", "digest"}));
    EXPECT_TRUE(request.digestValid);
    EXPECT_EQ(request.Field("package_name"), "com.tesselle.game");
    EXPECT_EQ(request.Field("token"), "tok-1");
    EXPECT_EQ(request.Field("version_code"), "1");
    // The server clock's seconds, a few frames after it was set.
    const std::int64_t t = std::stoll(request.Field("t").value());
    // The clock may move on between the sending and this check, so `t` is held between two bounds
    // and not to one value.
    EXPECT_GE(t, Testing::FakeNow);
    EXPECT_LE(t, ServerManager::ServerTime().NowStamp());
}

TEST_F(RequestPipelineTest, AnEmptyTokenIsLeftOutOfTheFormAndTheDigest) {
    m_Api.Answer("/v1/user/login", 0);
    (void)m_Session.Await(
        ServerManager::PostDataAsync<UserInfo>("/v1/user/login", LoginRequest{"dev-1"}, false));
    const FakeGameApi::Request request = Received();
    EXPECT_EQ(request.Names(), (Names{"device_id", "t", "package_name", "version_code", "digest"}));
    // The fake signs what it received: a digest that had counted a token would not match.
    EXPECT_TRUE(request.digestValid);
}

TEST_F(RequestPipelineTest, RecordFieldsComeFirstAndAreSignedByName) {
    ServerManager::Token().SetValue("tok-1");
    RewardRequest reward;
    reward.reward = 0.5f;
    reward.source = 3;
    m_Api.Answer("/v1/reward/submit", 0, {{"current_cash", 12.5}, {"cash_reward", 0.5}});
    const ServerResponse<RewardResponse> response =
        m_Session.Await(ServerManager::PostDataAsync<RewardResponse>("/v1/reward/submit", reward, false));
    EXPECT_FLOAT_EQ(response.Data().current_cash, 12.5f);

    const FakeGameApi::Request request = Received();
    EXPECT_EQ(request.Names(),
              (Names{"reward", "source", "t", "package_name", "token", "version_code", "digest"}));
    // The digest covers the values alone, without names or separators, in alphabetical order of
    // their names: package_name, reward, source, t, token, version_code, then the secret. The form
    // itself has `reward` first, so its order is not the signing order.
    const std::string signedText = "com.tesselle.game" + std::string("0.5") + "3" + *request.Field("t") +
                                   "tok-1" + "1" + Testing::TestSecret;
    EXPECT_EQ(request.Field("digest"), Engine::Md5::HexDigest(signedText));
    EXPECT_TRUE(request.digestValid);
}

// Our choice for an answer that does not decode: the warning, then the call fails (the empty
// text is no envelope) instead of reading as a success without data.
TEST_F(RequestPipelineTest, ABodyThatIsNotReversedBase64FailsTheCall) {
    const std::string envelope = R"({"code":0,"data":{}})";
    // The second body is valid Base64 but not reversed: the 20 bytes of the envelope encode to 28
    // characters that end in '=', so undoing a reversal puts the '=' in front, where Base64 does
    // not allow it.
    for (const std::string& body : {std::string("<html>502</html>"), Engine::Base64::Encode(envelope)}) {
        SCOPED_TRACE(body);
        m_Api.AnswerRaw("/v1/config", body);
        LogCapture warnings(Engine::LogLevel::Warning);
        Engine::Task<ServerResponse<GameConfigResponse>> call =
            ServerManager::PostDataAsync<GameConfigResponse>("/v1/config", std::nullopt, false);
        EXPECT_THROW(m_Session.Await(call), nlohmann::json::exception);
        EXPECT_EQ(warnings.Messages(), std::vector<std::string>{"result is empty"});
        // The text-level call hands the empty text on.
        EXPECT_EQ(m_Session.Await(ServerManager::PostDataAsync("/v1/config", std::nullopt, false)), "");
    }
}

TEST_F(RequestPipelineTest, Code400FailsEvenWithDataAndOtherCodesComeBack) {
    m_Api.Answer("/v1/slot/reward", 400, {{"current_cash", 99.0}}, "digest mismatch");
    Engine::Task<ServerResponse<SlotRewardResponse>> refused =
        ServerManager::PostDataAsync<SlotRewardResponse>("/v1/slot/reward", std::nullopt, false);
    // A try block and not EXPECT_THROW, as the exception's message is checked. FAIL returns from
    // the test without throwing, so the handler does not swallow it.
    try {
        (void)m_Session.Await(refused);
        FAIL() << "code 400 completed the call";
    } catch (const ForbiddenException& error) {
        EXPECT_EQ(error.message, "digest mismatch");
    }

    // 1001 is no error at this level: the caller sees the code and the text, and LoginAsync is
    // what reacts to it.
    m_Api.Answer("/v1/user/login", 1001, nullptr, "login expired");
    const ServerResponse<UserInfo> invalid =
        m_Session.Await(ServerManager::PostDataAsync<UserInfo>("/v1/user/login", std::nullopt, false));
    EXPECT_EQ(invalid.code, 1001);
    EXPECT_EQ(invalid.msg, "login expired");
}

TEST_F(RequestPipelineTest, AnHttpErrorEndsTheOverlayAndNamesTheUrl) {
    m_Api.AnswerRaw("/v1/game/pass", "server fell over", 500);
    Engine::Task<ServerResponse<UpgradeLevelResponse>> call =
        ServerManager::PostDataAsync<UpgradeLevelResponse>("/v1/game/pass", UpgradeLevelRequest{1}, true);
    try {
        (void)m_Session.Await(call);
        FAIL() << "HTTP 500 completed the call";
    } catch (const RequestFailException& error) {
        EXPECT_EQ(std::string(error.what()), "Request fail url =" + m_Api.BaseUrl() + "/v1/game/pass");
    }
    // The "response" hook fires although the call threw; without it the overlay would stay up.
    EXPECT_EQ(m_Session.Hooks(), (Hooks{{"request", true}, {"response", true}}));
}

TEST_F(RequestPipelineTest, ANetworkFailureCarriesTheTransfersErrorText) {
    GameSettings settings = Testing::SettingsFor(m_Api);
    // Nothing listens on this port, so the connection is refused and there is no HTTP status to
    // report. Configure has to come before the call, which then uses this address.
    settings.serverUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    GameConsts::Configure(settings);
    Engine::Task<std::string> call = ServerManager::PostDataAsync("/v1/info", std::nullopt, false);
    try {
        (void)m_Session.Await(call);
        FAIL() << "a refused connection completed the call";
    } catch (const RequestFailException& error) {
        const std::string text = error.what();
        // Leaves out the first letter to match both "Connect" and "connect". The second check
        // tells this apart from the HTTP error's text, which names the URL.
        EXPECT_NE(text.find("onnect"), std::string::npos) << text;
        EXPECT_EQ(text.find("Request fail url ="), std::string::npos) << text;
    }
    EXPECT_EQ(m_Session.Hooks(), (Hooks{{"request", false}, {"response", false}}));
}

TEST_F(RequestPipelineTest, ARequestDroppedWhileWaitingStillEndsTheOverlay) {
    SilentListener silent;
    GameSettings settings = Testing::SettingsFor(m_Api);
    settings.serverUrl = silent.Url("");
    GameConsts::Configure(settings);
    // Held by pointer so that the test can destroy the task while it waits for an answer.
    auto call = std::make_unique<Engine::Task<std::string>>(
        ServerManager::PostDataAsync("/v1/info", std::nullopt, true));
    m_Session.Loop().RunFrames(5);
    EXPECT_EQ(m_Session.Hooks(), (Hooks{{"request", true}}));
    // No frame runs after this, so the hook must fire from the task's own destruction.
    call.reset();
    EXPECT_EQ(m_Session.Hooks(), (Hooks{{"request", true}, {"response", true}}));
}

TEST_F(RequestPipelineTest, RequestsInFlightEachGetTheirOwnHookPair) {
    m_Api.Answer("/v1/info", 0);
    m_Api.Answer("/v1/config", 0);
    Engine::Task<std::string> first = ServerManager::PostDataAsync("/v1/info", std::nullopt, true);
    Engine::Task<std::string> second = ServerManager::PostDataAsync("/v1/config", std::nullopt, false);
    (void)m_Session.Await(first);
    (void)m_Session.Await(second);
    // Both started before either ended: each flag is announced once at the start and once at the end.
    std::multiset<std::pair<std::string, bool>> seen(m_Session.Hooks().begin(), m_Session.Hooks().end());
    const std::multiset<std::pair<std::string, bool>> expected = {
        {"request", true}, {"request", false}, {"response", true}, {"response", false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m_Session.Hooks()[0], (std::pair<std::string, bool>{"request", true}));
    EXPECT_EQ(m_Session.Hooks()[1], (std::pair<std::string, bool>{"request", false}));
}

TEST_F(RequestPipelineTest, TheTokenIsStoredAtOnceAndNeverLogged) {
    ServerManager::Token().SetValue("secret-token-123");
    // No frame has run since SetValue, so the write does not wait for one.
    EXPECT_EQ(m_Session.Loop().Service<Engine::DeviceStore>().GetString("token"), "secret-token-123");
    std::vector<std::string> everything;
    const auto listener = Engine::Log::AddListener(
        Engine::ListenerThread::MainOnly, [&](const Engine::LogMessage& m) { everything.push_back(m.text); });
    // A body that does not decode and an HTTP error: two failing paths, whose messages are
    // searched for the token and the secret.
    m_Api.AnswerRaw("/v1/info", "not an answer");
    m_Api.AnswerRaw("/v1/config", "", 500);
    EXPECT_ANY_THROW(
        m_Session.Await(ServerManager::PostDataAsync<GameInfoResponse>("/v1/info", std::nullopt, true)));
    EXPECT_ANY_THROW(m_Session.Await(ServerManager::PostDataAsync("/v1/config", std::nullopt, true)));
    Engine::Log::RemoveListener(listener);
    // With nothing logged, the loop below would pass without checking a thing.
    EXPECT_FALSE(everything.empty());
    for (const std::string& text : everything) {
        EXPECT_EQ(text.find("secret-token-123"), std::string::npos) << text;
        EXPECT_EQ(text.find(Testing::TestSecret), std::string::npos) << text;
    }
}

TEST_F(RequestPipelineTest, ARecordMayNotUseTheAddedNames) {
    for (const char* name : {"t", "package_name", "token", "version_code", "digest"}) {
        SCOPED_TRACE(name);
        nlohmann::ordered_json record;
        record[name] = "x";
        // The call itself returns a task; the exception comes out at Await.
        Engine::Task<std::string> call = ServerManager::PostDataAsync("/v1/info", record, false);
        EXPECT_THROW(m_Session.Await(call), std::invalid_argument);
    }
    // Refused before sending: otherwise the form would hold the name twice, and a lookup such as
    // FakeGameApi's Field would return just the first.
    EXPECT_TRUE(m_Api.Requests().empty());
}

} // namespace
} // namespace Tesselle::Server
