/*
 * Checks the signature that the game and the server share. A request record becomes a set of field
 * texts, the digest is computed from those texts and a secret, and verification takes the received
 * fields with their digest. The tests follow that path: the text of a single value, a fixed
 * digest, then a signed request and changed copies of it. The last test pins the JSON of the
 * request records, which supplies the names and values to sign.
 */
#include "protocol/RequestSignature.h"

#include "protocol/RequestRecords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Tesselle::Protocol {
namespace {

using nlohmann::ordered_json;

constexpr const char* Secret = "S3cretS3cretS3cretS3cretS3cret42";

TEST(RequestSignatureTest, ValuesTravelAsTheirPlainText) {
    struct Case {
        ordered_json value;
        std::string text;
    };
    // The samples pass through a record's float field, because an ordered_json made straight from
    // a float holds a double: 0.05f widened is 0.05000000074505806.
    ordered_json floats;
    SlotRewardRequest slot;
    for (float reward : {0.05f, 5.0f, 6.6f, 1e-7f, 100.0f}) {
        slot.reward = reward;
        floats.push_back(ordered_json(slot)["reward"]);
    }
    const Case cases[] = {
        {"abc", "abc"},
        {"张三 & co=\"x\"", "张三 & co=\"x\""}, // no quotes, no escaping
        {"", ""},
        {42, "42"},
        {-7, "-7"},
        {std::int64_t{1} << 40, "1099511627776"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {floats[0], "0.05"}, // a float record field, not its widened double
        {floats[1], "5.0"},
        {floats[2], "6.6"},
        {floats[3], "0.0000001"}, // decimal notation, never an exponent
        {floats[4], "100.0"},
        {true, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(RequestSignature::FieldText(c.value), c.text);
    }
    // None of these has a plain text to sign, so each is refused. Both null and NaN show as null
    // in the trace, since dump writes NaN that way.
    for (const ordered_json& refused : {ordered_json(nullptr), ordered_json::array({1}),
                                        ordered_json::object(), ordered_json(std::nan(""))}) {
        SCOPED_TRACE(refused.dump());
        EXPECT_THROW(RequestSignature::FieldText(refused), std::invalid_argument);
    }
}

TEST(RequestSignatureTest, NamesAreComparedAsBytesAndValuesAreSignedAsUtf8) {
    // "content" sorts before "package_name"; the Chinese text is signed as its UTF-8 bytes.
    ordered_json fields;
    // The fields go in out of name order; by bytes they sort as content, package_name, t,
    // version_code.
    fields["t"] = 1709251200;
    fields["package_name"] = "com.tesselle.game";
    fields["version_code"] = 1;
    fields["content"] = "商店";
    // A fixed digest catches a change that signing and verifying would share, which a round trip
    // cannot.
    EXPECT_EQ(RequestSignature::Digest(RequestSignature::FieldTexts(fields), Secret),
              "24c5af91742f8d702eb09d066c0c5019");
}

// What the game signs from its record is what the server accepts from the form it received,
// and nothing else is.
TEST(RequestSignatureTest, WhatTheGameSignsTheServerVerifies) {
    CashRedeemRequest redeem;
    redeem.reward_id = 3;
    redeem.name = "张三";
    redeem.email = "a@b.test";
    ordered_json record = redeem;
    record["t"] = 1709251200;
    record["package_name"] = "com.tesselle.game";
    record["version_code"] = 1;
    RequestSignature::Fields received = RequestSignature::FieldTexts(record);
    // Computed from the record, which has no digest field, so the digest does not cover itself.
    received["digest"] = RequestSignature::Digest(RequestSignature::FieldTexts(record), Secret);
    EXPECT_TRUE(RequestSignature::Verify(received, Secret));

    // Each entry makes one change to a request that was just accepted, so the refusal comes from
    // that change. The upper-case entry shows that the digest's letters are compared exactly; the
    // last leaves the fields alone and changes only the secret.
    const struct {
        const char* what;
        std::function<void(RequestSignature::Fields&)> change;
        const char* secret;
    } refused[] = {
        {"a changed value", [](auto& f) { f["reward_id"] = "4"; }, Secret},
        {"an added field", [](auto& f) { f["token"] = "tok-1"; }, Secret},
        {"a removed field", [](auto& f) { f.erase("email"); }, Secret},
        {"a digest in upper case",
         [](auto& f) {
             for (char& c : f["digest"])
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         },
         Secret},
        {"no digest", [](auto& f) { f.erase("digest"); }, Secret},
        {"another secret", [](auto&) {}, "WrongSecret0123456789abcdefghijk"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the changes from adding up.
        RequestSignature::Fields changed = received;
        c.change(changed);
        EXPECT_FALSE(RequestSignature::Verify(changed, c.secret));
    }
}

// Request records decide the form: each field under its own name, in declaration order,
// unset strings as empty strings.
TEST(RequestRecordsTest, RequestRecordsWriteEveryFieldInOrder) {
    CashRedeemRequest redeem;
    redeem.reward_id = 3;
    redeem.name = "Ann";
    RewardRequest reward;
    reward.reward = 0.05f;
    reward.source = 2;
    BindInviteRequest invite;
    invite.code = "AB12";
    const std::pair<ordered_json, const char*> cases[] = {
        {EmptyRequest{}, "{}"},
        {LoginRequest{}, R"({"device_id":""})"},
        {FeedbackRequest{}, R"({"name":"","phone":"","content":""})"},
        {redeem, R"({"reward_id":3,"name":"Ann","email":""})"},
        {reward, R"({"reward":0.05,"source":2})"},
        {UpgradeLevelRequest{1}, R"({"type":1})"},
        {invite, R"({"code":"AB12"})"},
    };
    // Comparing the dumped text, not the JSON values, makes the order and the short float form
    // count.
    for (const auto& [record, text] : cases)
        EXPECT_EQ(record.dump(), text);
}

} // namespace
} // namespace Tesselle::Protocol
