#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Expected digests made with: printf '%s' "<input>" | md5sum
TEST(Md5Test, MatchesMd5sum) {
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"你好, world! 金币=100", "4ec9426c0cf5638e889d43d8053a5be6"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5::HexDigest(c.input), c.digest) << c.input;
    }
}

TEST(Md5Test, HashesEmbeddedZeroBytes) {
    // A C-string based implementation would stop at the zero and hash "ab".
    // printf 'ab\0cd' | md5sum
    EXPECT_EQ(Md5::HexDigest(std::string_view("ab\0cd", 5)), "5d622b3d4d8cc07754fd386e7f29326e");
}

} // namespace
} // namespace Engine
