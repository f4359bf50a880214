#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Expected texts made with: printf '%s' "<input>" | base64 -w0
TEST(Base64Test, EncodesAndDecodesLikeCoreutils) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"你好, world! 金币=100", "5L2g5aW9LCB3b3JsZCEg6YeR5biBPTEwMA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    // Cover all three tail lengths.
    for (std::size_t cut = 0; cut < 3; ++cut) {
        const std::string input = bytes.substr(cut);
        EXPECT_EQ(Base64::Decode(Base64::Encode(input)), input);
    }
}

TEST(Base64Test, RejectsMalformedText) {
    const char* cases[] = {
        "Zm9vYg",     // missing padding
        "Zm9vYg=",    // short padding
        "Zm9vYg===",  // extra padding
        "Zm9v=Zm9v",  // padding in the middle
        "Zm9vYg==Zg", // data after the padding
        "Zm9v\nYmFy", // whitespace
        "Zm9v YmFy",
        "Zm9-YmFy", // URL-safe alphabet
        "Zm9_YmFy",
        "Zm9vYm!y", // not in any alphabet
        "Zh==",     // unused bits set ("Zg==" is the only text for "f")
        "Zm9=",       "=", "====",
    };
    for (const char* text : cases) {
        EXPECT_THROW(Base64::Decode(text), CryptoError) << text;
    }
}

} // namespace
} // namespace Engine
