/*
 * Pins the form in which server answers travel: an envelope becomes ordered JSON, that text
 * becomes Base64, and the Base64 is reversed. The tests go both ways and compare exact text, so a
 * change to key order, float format or text encoding shows. Decoding answers with no value, not an
 * exception, for a body in another form.
 */
#include "protocol/AnswerCodec.h"

#include "engine/crypto/Base64.h"
#include "protocol/AnswerEnvelope.h"
#include "protocol/ResponseRecords.h"
#include "protocol/ResultCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tesselle::Protocol {
namespace {

std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// What the server encodes the game decodes: the envelope's keys in order, the Chinese texts
// as UTF-8, the floats as their shortest text.
TEST(AnswerCodecTest, AnEnvelopeRoundTripsWithNonAsciiText) {
    CashRedeemItemInfo card;
    card.id = 7;
    card.name = "京东卡 ¥50 🎁";
    card.value = 0.05f;
    const AnswerEnvelope<std::vector<CashRedeemItemInfo>> sent{Success, 1709251200, "好的",
                                                               std::vector{card}};

    // Ordered JSON keeps the fields in the order they are written; plain nlohmann::json would sort
    // the keys, and the exact comparison below would fail.
    const std::string body = AnswerCodec::Encode(Engine::Json::ToOrderedJson(sent));
    const std::string expectedText =
        R"({"code":0,"t":1709251200,"msg":"好的","data":[{"id":7,"name":"京东卡 ¥50 🎁","value":0.05,)"
        R"("price_type":0,"price":0.0,"describe":"","link":"","type":0}]})";
    // Undoes both steps by hand, so a mistake made alike in Encode and Decode still shows.
    EXPECT_EQ(Engine::Base64::Decode(Reversed(body)), expectedText);

    const std::optional<std::string> text = AnswerCodec::Decode(body);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, expectedText);
    const auto received =
        Engine::Json::FromJson<AnswerEnvelope<std::vector<CashRedeemItemInfo>>>(nlohmann::json::parse(*text));
    EXPECT_EQ(received.code, Success);
    EXPECT_EQ(received.t, 1709251200);
    EXPECT_EQ(received.msg, "好的");
    ASSERT_EQ(received.Data().size(), 1u);
    EXPECT_EQ(received.Data()[0].name, card.name);
    EXPECT_FLOAT_EQ(received.Data()[0].value, 0.05f);
}

TEST(AnswerCodecTest, AFailureCarriesNullDataAndABrokenTextStillEncodes) {
    // The byte ff can never occur in UTF-8. Encoding replaces it with U+FFFD, bytes ef bf bd,
    // instead of failing, and the missing data becomes null.
    const AnswerEnvelope<EmptyResponse> refused{WithdrawCashShort, 5, "现金不足\xff", std::nullopt};
    const std::optional<std::string> text =
        AnswerCodec::Decode(AnswerCodec::Encode(Engine::Json::ToOrderedJson(refused)));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\"code\":1012,\"t\":5,\"msg\":\"现金不足\xef\xbf\xbd\",\"data\":null}");
    EXPECT_FALSE(Engine::Json::FromJson<AnswerEnvelope<EmptyResponse>>(nlohmann::json::parse(*text)).data);
}

TEST(AnswerCodecTest, DecodesOnlyReversedBase64OfUtf8) {
    const std::string json = R"({"code":0,"msg":"好"})";
    EXPECT_EQ(AnswerCodec::Decode(Reversed(Engine::Base64::Encode(json))), json);
    struct Case {
        const char* what;
        std::string body;
    };
    // Undoing a reversal that never took place puts the padding first: this 22-byte JSON ends in
    // two padding signs as Base64. The last three bodies are well-formed Base64 and fail on their
    // bytes: ed a0 80 would be U+D800, and c0 af spells the one-byte slash in two bytes.
    const Case cases[] = {
        {"an HTML page", "<html>bad gateway</html>"},
        {"Base64 not reversed", Engine::Base64::Encode(json)},
        {"Base64 with a line break", Reversed(Engine::Base64::Encode(json)) + "\n"},
        {"bytes that are not UTF-8", Reversed(Engine::Base64::Encode("{\"msg\":\"\xff\xfe\"}"))},
        {"a UTF-16 surrogate in UTF-8 form", Reversed(Engine::Base64::Encode("\xed\xa0\x80"))},
        {"an overlong slash", Reversed(Engine::Base64::Encode("\xc0\xaf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnswerCodec::Decode(c.body), std::nullopt);
    }
}

} // namespace
} // namespace Tesselle::Protocol
