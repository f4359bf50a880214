/*
 * Checks the steps around a request and its answer: building the digest from the request's fields,
 * writing the form that carries it, undoing the coding of a response body and reading the JSON
 * envelope into a typed record. DncodeServerResponse yields the kind of text that
 * ReadServerResponse takes. The two report failure differently: decoding gives an empty string and
 * a warning, whereas reading throws. The signing tests take their secret from the settings that
 * the fixture configures; the envelope and record tests use no fixture.
 */
#include "game/server/ServerManager.h"

#include "engine/core/MainLoop.h"
#include "engine/crypto/Base64.h"
#include "game/data/GameConsts.h"
#include "game/server/WithDrawInfoResponse.h"
#include "tests/framework/support/LogCapture.h"
#include "tests/game/server/ClientSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Tesselle::Server {
namespace {

using KorvoFramework::Testing::LogCapture;
using nlohmann::ordered_json;

// The signing needs only the settings, not a server.
class RequestSigningTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the loop already exists when the settings are
    // configured.
    RequestSigningTest() {
        GameSettings settings;
        settings.serverUrl = "https://api.example.test";
        settings.serverSecret = Testing::TestSecret;
        GameConsts::Configure(settings);
    }

    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
};

// Takes its argument by value, so the reversal works on a copy and the caller's text stays as it
// was.
std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

TEST_F(RequestSigningTest, TheDigestSignsTheValuesInNameOrderThenTheKey) {
    RewardRequest reward;
    reward.reward = 0.5f;
    reward.source = 3;
    // The fields go in out of name order, so a digest taken in insertion order would not match. By
    // name they run package_name, reward, source, t, token, version_code.
    ordered_json fields = reward;
    fields["t"] = 1709251200;
    fields["package_name"] = "com.tesselle.game";
    fields["token"] = "tok-1";
    fields["version_code"] = 1;
    // MD5 of "com.tesselle.game" "0.5" "3" "1709251200" "tok-1" "1" and the key, by md5sum.
    const std::string digest = ServerManager::CreateToken(fields);
    EXPECT_EQ(digest, "c2936b21f0064898341ed7439e583254");

    // The form keeps the object's order and adds the digest last, unsigned.
    const Engine::HttpForm form = ServerManager::CreateForm(fields, digest);
    // reward comes first here although package_name was signed first: sorting for the digest must
    // leave the object's own order alone.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"reward", "0.5"},  {"source", "3"},       {"t", "1709251200"}, {"package_name", "com.tesselle.game"},
        {"token", "tok-1"}, {"version_code", "1"}, {"digest", digest}};
    EXPECT_EQ(form.Fields(), expected);
}

// The answer codec's own cases are in the protocol's tests; here, what the game makes of them.
TEST_F(RequestSigningTest, AnswersDecodeOnlyFromReversedBase64OfUtf8) {
    // The message holds a multi-byte character, so the round trip also covers text beyond ASCII.
    const std::string json = R"({"code":0,"msg":"好"})";
    {
        LogCapture warnings(Engine::LogLevel::Warning);
        EXPECT_EQ(ServerManager::DncodeServerResponse(Reversed(Engine::Base64::Encode(json))), json);
        EXPECT_TRUE(warnings.Messages().empty());
    }
    // The first body is not Base64. The second is: \xc0\xaf encodes to wK8=, reversed =8Kw, but
    // those two bytes are an overlong sequence that UTF-8 forbids.
    for (const std::string& body :
         {std::string("<html>bad gateway</html>"), Reversed(Engine::Base64::Encode("\xc0\xaf"))}) {
        SCOPED_TRACE(body);
        LogCapture warnings(Engine::LogLevel::Warning);
        EXPECT_EQ(ServerManager::DncodeServerResponse(body), "");
        // The capture is new for each body, so this matches exactly one warning.
        EXPECT_EQ(warnings.Messages(), std::vector<std::string>{"result is empty"});
    }
}

TEST(ServerResponseTest, TheEnvelopeReaderFailsForRefusalsAndForTextThatIsNoEnvelope) {
    // 400 is a refusal whatever the envelope carries, even data that does not fit the record.
    for (const char* text : {R"({"code":400,"t":1,"msg":"stale time stamp","data":[{"id":1}]})",
                             R"({"code":400,"t":1,"msg":"stale time stamp","data":{"current_cash":9.5}})"}) {
        SCOPED_TRACE(text);
        // Converting the data before looking at the code would throw a JSON exception here, which
        // this catch does not take.
        try {
            (void)ReadServerResponse<std::vector<ShopItemInfo>>(text);
            FAIL() << "code 400 was taken as an answer";
        } catch (const ForbiddenException& refused) {
            EXPECT_EQ(refused.message, "stale time stamp");
        }
    }
    // The empty text of an undecodable body fails the call rather than reading as success.
    for (const char* text : {"", "[]", "not json", R"({"code":"0"})"}) {
        // The texts fail at different stages: the first and third do not parse, "[]" parses but is
        // no object, and a code of "0" is a string where a number is needed.
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ReadServerResponse<EmptyResponse>(text), nlohmann::json::exception);
    }
}

TEST(ServerResponseTest, OtherCodesAndMissingDataReachTheCaller) {
    // Code 1001 is returned to the caller, unlike 400, which throws. The absent data stays an
    // empty optional, and Data() turns that into an exception.
    const auto invalid = ReadServerResponse<UserInfo>(R"({"code":1001,"t":5,"msg":"login expired"})");
    EXPECT_EQ(invalid.code, ResultCode::LoginInvalid);
    EXPECT_EQ(invalid.t, 5);
    EXPECT_EQ(invalid.msg, "login expired");
    EXPECT_FALSE(invalid.data.has_value());
    EXPECT_THROW((void)invalid.Data(), std::runtime_error);

    // A null data counts as missing, and t and msg may be left out.
    EXPECT_FALSE(ReadServerResponse<UserInfo>(R"({"code":0,"data":null})").data.has_value());

    // The unknown key is skipped, and the second row shows that a missing reward_max does not fail
    // the read.
    const auto rules = ReadServerResponse<std::vector<RedeemConfig>>(
        R"({"code":0,"data":[{"day":1,"reward_max":0.5,"unknown":true},{"day":2}]})");
    ASSERT_EQ(rules.Data().size(), 2u);
    EXPECT_EQ(rules.Data()[0].day, 1);
    EXPECT_FLOAT_EQ(rules.Data()[0].reward_max, 0.5f);
    EXPECT_EQ(rules.Data()[1].day, 2);
}

TEST(ServerRecordsTest, TheDefaultWithdrawalInfoIsTheFiveStandardAmounts) {
    const WithDrawInfoResponse& info = WithDrawInfoResponse::DefaultWithDrawInfo();
    // Both calls must give the same object, so callers share one list.
    EXPECT_EQ(&info, &WithDrawInfoResponse::DefaultWithDrawInfo());
    EXPECT_EQ(info.bind_status, 0);
    EXPECT_EQ(info.nick_name, "");
    EXPECT_EQ(info.avatar, "");
    struct Row {
        int id;
        float amount;
        int type;
        int limit;
    };
    const Row rows[] = {{1, 0.3f, 1, 0}, {2, 100, 1, 1}, {3, 150, 0, 1}, {4, 200, 0, 1}, {5, 500, 0, 1}};
    // Must stop the test on a mismatch, as the loop below indexes withdraw_list by the number of
    // rows.
    ASSERT_EQ(info.withdraw_list.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const WithDrawItemInfo& item = info.withdraw_list[i];
        EXPECT_EQ(item.id, rows[i].id);
        EXPECT_FLOAT_EQ(item.amount, rows[i].amount);
        EXPECT_EQ(item.type, rows[i].type);
        EXPECT_EQ(item.limit, rows[i].limit);
        EXPECT_EQ(item.text, 0.0f); // the document's display text is not a number
    }
    // A number sent as the text still reads.
    const auto item =
        Engine::Json::FromJson<WithDrawItemInfo>(nlohmann::json::parse(R"({"id":9,"text":2.5})"));
    EXPECT_FLOAT_EQ(item.text, 2.5f);
}

} // namespace
} // namespace Tesselle::Server
