/*
 * Exercises the request and reply protocol over real HTTP on the loopback address: the reply
 * envelope, signing, time window, body size, login tokens, replays and the unsigned time endpoint.
 * Ordinary requests go through the fixture's Call and Expect0, while tests that must alter or
 * resend exact bytes build a form with SignedForm, encode it and send it with PostBody. Replies
 * that the protocol layer refuses carry code 400, a missing or dead login gives 1001, and codes
 * such as 1012 come from the endpoint itself, so the code shows how far a request got.
 */
#include "tests/server/ServerFixture.h"

#include "engine/crypto/Base64.h"

namespace Tesselle::GameServer::Testing {
namespace {

using ProtocolTest = ServerFixture;

std::string Msg(const nlohmann::ordered_json& reply) {
    return reply["msg"].get<std::string>();
}

TEST_P(ProtocolTest, AnswerIsReversedBase64OfTheUtf8Envelope) {
    httplib::Client http("127.0.0.1", m_Port);
    const std::string body = TestClient::Encode(m_Client->SignedForm({{"device_id", "设备-1"}}, ""));
    const auto result = http.Post("/v1/user/login", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The body arrives back to front, so it is copied through reverse iterators before the Base64
    // is decoded.
    const std::string text(result->body.rbegin(), result->body.rend());
    const auto envelope = nlohmann::ordered_json::parse(Engine::Base64::Decode(text));
    std::vector<std::string> keys;
    for (const auto& [key, value] : envelope.items()) {
        keys.push_back(key);
    }
    // The order of the keys is checked too, which works because ordered_json keeps them as
    // received; plain nlohmann::json would sort them to code, data, msg, t.
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "t", "msg", "data"}));
    EXPECT_EQ(envelope["code"], 0);
    EXPECT_NEAR(envelope["t"].get<double>(), static_cast<double>(Now()), 2);
}

TEST_P(ProtocolTest, RefusesWhatIsNotSignedRightWithCode400) {
    const std::string token = Login("device-refusals");
    // Signs the form first and applies the change afterwards, so a change that does not sign again
    // leaves a digest that no longer matches the fields.
    const auto signedWith = [&](const Fields& record, auto change) {
        Fields form = m_Client->SignedForm(record, token);
        change(form);
        return m_Client->PostBody("/v1/shop/cash/buy", TestClient::Encode(form));
    };
    // Overwrites the fields that bear this name and does nothing when there is none, so a misspelt
    // name would leave the form as it was.
    const auto set = [](Fields& form, const std::string& name, const std::string& value) {
        for (auto& field : form) {
            if (field.first == name) {
                field.second = value;
            }
        }
    };
    // Relies on the digest being the last field: it is dropped, computed again over what remains
    // and appended. Cases that add a field must therefore not put it at the end.
    const auto resign = [](Fields& form, const std::string& secret) {
        form.pop_back();
        form.emplace_back("digest", TestClient::Digest(form, secret));
    };
    const struct {
        const char* what;
        std::function<void(Fields&)> change;
        const char* msg;
    } cases[] = {
        {"a tampered field", [&](Fields& f) { set(f, "reward_id", "5"); }, "bad digest"},
        {"a tampered token", [&](Fields& f) { set(f, "token", token.substr(1) + "x"); }, "bad digest"},
        {"a wrong secret", [&](Fields& f) { resign(f, "WrongSecret0123456789abcdefghijk"); }, "bad digest"},
        {"a digest in upper case",
         [&](Fields& f) {
             for (auto& c : f.back().second) {
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             }
         },
         "bad digest"},
        {"a stale time stamp",
         [&](Fields& f) {
             set(f, "t", std::to_string(Now() - 301));
             // Signed again with the right secret so that the digest holds and only the time can
             // be the reason for refusal. The window is 300 seconds by default, so 301 is the
             // first whole second outside it.
             resign(f, Secret);
         },
         "stale time stamp"},
        {"a time stamp from the future",
         [&](Fields& f) {
             set(f, "t", std::to_string(Now() + 301));
             resign(f, Secret);
         },
         "stale time stamp"},
        {"a time stamp that is no number",
         [&](Fields& f) {
             set(f, "t", "soon");
             resign(f, Secret);
         },
         "stale time stamp"},
        {"an unknown package",
         [&](Fields& f) {
             set(f, "package_name", "com.example.other");
             resign(f, Secret);
         },
         "unknown package name"},
        {"no digest", [&](Fields& f) { f.pop_back(); }, "missing field digest"},
        {"no time stamp",
         [&](Fields& f) {
             // The erase needs a field t to be present, since erasing the end iterator is
             // undefined.
             f.erase(std::find_if(f.begin(), f.end(), [](const auto& x) { return x.first == "t"; }));
             resign(f, Secret);
         },
         "missing field t"},
        {"a repeated field", [&](Fields& f) { f.emplace(f.begin(), "reward_id", "5"); },
         "a field name occurs twice"},
    };
    for (const auto& c : cases) {
        const auto reply = signedWith({{"reward_id", "1"}}, c.change);
        EXPECT_EQ(reply["code"], 400) << c.what;
        // Only the start of the message is compared, so the server may add detail after it.
        EXPECT_EQ(Msg(reply).rfind(c.msg, 0), 0u) << c.what << ": " << Msg(reply);
        EXPECT_TRUE(reply["data"].is_null()) << c.what;
    }
    // Just inside the window is fine; none of the refusals above bought anything.
    Fields edge = {{"reward_id", "1"}};
    const auto accepted = signedWith(edge, [&](Fields& f) {
        set(f, "t", std::to_string(Now() - 299));
        resign(f, Secret);
    });
    EXPECT_EQ(accepted["code"], 1012) << accepted.dump(); // a new player has no cash: the checks ran
}

TEST_P(ProtocolTest, BodyLimitIs64KiBAndEnforcedByTheServer) {
    const std::string token = Login("device-sizes");
    // Far above the HTTP library's own 8 KiB form limit, below ours: accepted (and signed).
    const std::string padding(40000, 'p');
    EXPECT_EQ(Call("/v1/info", token, {{"padding", padding}})["code"], 0);
    // The padding alone exceeds 65536 bytes, whereas the 40000 above leaves ample room for the
    // signed fields around it.
    const auto tooLarge = Call("/v1/info", token, {{"padding", std::string(70000, 'p')}});
    EXPECT_EQ(tooLarge["code"], 400);
    EXPECT_EQ(Msg(tooLarge), "request body is larger than 65536 bytes");
}

TEST_P(ProtocolTest, LoginIsCheckedOnEveryEndpointThatNeedsOne) {
    const std::string token = Login("device-tokens");
    // The last entry is a live token with one character added, so matching on a prefix would be
    // caught.
    for (const std::string& missing : {std::string(), std::string("not-a-token"), token + "x"}) {
        const auto reply = Call("/v1/info", missing);
        EXPECT_EQ(reply["code"], 1001) << "token [" << missing << "]";
        EXPECT_TRUE(reply["data"].is_null());
    }
    for (const char* path : {"/v1/game/play", "/v1/game/pass", "/v1/withdraw/alipay", "/v1/shop/cash/buy",
                             "/v1/redeem/cash/record", "/v1/invite/bind", "/v1/user/logout"}) {
        // No endpoint fields are sent, not even the type that a level pass takes, so 1001 here
        // also shows that login is checked before the fields.
        EXPECT_EQ(Call(path, "")["code"], 1001) << path;
    }
    // The configuration needs no login.
    EXPECT_EQ(Call("/v1/config", "")["code"], 0);
    // Neither does logging in, which refuses an empty device id.
    EXPECT_EQ(m_Client->Post("/v1/user/login", {{"device_id", ""}})["code"], 1001);
    EXPECT_EQ(m_Client->Post("/v1/user/login")["code"], 1001);
}

TEST_P(ProtocolTest, RemovedAccountsTokenIsDeadAndTheDeviceStartsAfresh) {
    const std::string token = Login("device-removed");
    // Gives the account some progress first; otherwise the zero level and cash at the end would
    // not tell a new account from the old one.
    PassLevels(token, 1);
    const auto removed = Expect0("/v1/user/logout", token);
    EXPECT_EQ(removed["device_id"], "device-removed");
    Advance(1);
    EXPECT_EQ(Call("/v1/info", token)["code"], 1001);
    EXPECT_EQ(Call("/v1/game/pass", token, {{"type", "0"}})["code"], 1001);
    // The next start logs in anew with the same device id: a new, empty account.
    const std::string again = Login("device-removed");
    const auto info = Expect0("/v1/info", again);
    EXPECT_EQ(info["user_info"]["level"], 0);
    EXPECT_EQ(info["user_info"]["cash"], 0.0);
}

TEST_P(ProtocolTest, SameSignedRequestTakesEffectOnce) {
    const std::string token = Login("device-replay");
    // Encoded once and sent repeatedly, so the time stamp and digest stay identical. Call would
    // sign a new form each time.
    const std::string body = TestClient::Encode(m_Client->SignedForm({}, token));
    EXPECT_EQ(m_Client->PostBody("/v1/game/play", body)["data"]["sp"], 4);
    const auto replay = m_Client->PostBody("/v1/game/play", body);
    EXPECT_EQ(replay["code"], 400);
    EXPECT_EQ(Msg(replay), "replayed request");
    // A new player has 5 points and the first request spent one; 3 here would mean that the
    // refused replay had spent another.
    EXPECT_EQ(Expect0("/v1/info", token)["crush_info"]["sp"], 4);
    // The game sends identical empty records to several endpoints in one second: each is fine,
    // and so is asking for the same information twice.
    for (const char* path : {"/v1/info", "/v1/config", "/v1/reward/rules", "/v1/info"}) {
        // This body has already been used up on the play endpoint, so a replay is judged per
        // endpoint and not by the digest alone.
        EXPECT_EQ(m_Client->PostBody(path, body)["code"], 0) << path;
    }
    // A request that took no effect may come again: it is no replay.
    const std::string refused = TestClient::Encode(m_Client->SignedForm({{"reward_id", "1"}}, token));
    EXPECT_EQ(m_Client->PostBody("/v1/shop/cash/buy", refused)["code"], 1012);
    // Getting 1012 again, not 400, shows that the failed purchase was not remembered as a used
    // request.
    EXPECT_EQ(m_Client->PostBody("/v1/shop/cash/buy", refused)["code"], 1012);
}

TEST_P(ProtocolTest, ServerTimeIsAnUnsignedGet) {
    httplib::Client http("127.0.0.1", m_Port);
    // Moves the clock far beyond the tolerance of 2 used below, so an answer that ignored the
    // shift would fail.
    Advance(1000);
    const auto result = http.Get("/dev/v1/now");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto answer = nlohmann::json::parse(result->body);
    EXPECT_NEAR(answer["CurrentTime"].get<double>(), static_cast<double>(Now()), 2);
    EXPECT_TRUE(answer["localTime"].is_number());
    // Unknown paths and the wrong method are plain HTTP errors.
    EXPECT_EQ(http.Post("/v1/nothing", "", "application/x-www-form-urlencoded")->status, 404);
    // The path exists for POST, yet a GET gets 404 and not 405.
    EXPECT_EQ(http.Get("/v1/info")->status, 404);
}

// TEST_P bodies run only for the parameters of an instantiation, so the suite depends on this
// line.
TESSELLE_ON_BOTH_STORES(ProtocolTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
