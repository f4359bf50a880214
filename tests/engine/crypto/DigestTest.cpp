/*
 * Compares the hex digests of Md5 and Sha256 with known answers for empty, ASCII and multi-byte
 * UTF-8 input, and for MD5 also input with a zero byte inside.
 */
#include "engine/crypto/Md5.h"
#include "engine/crypto/Sha256.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Expected digests made with: printf '%s' "<input>" | md5sum   (and | sha256sum)
TEST(DigestTest, Md5MatchesMd5sum) {
    // The input is a string_view because it carries its own length: the last entry keeps all five
    // bytes, where a const char* would end after "ab".
    const struct {
        std::string_view input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"你好, world! 金币=100", "4ec9426c0cf5638e889d43d8053a5be6"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // printf 'ab\0cd': a C-string based implementation would stop at the zero.
        {std::string_view("ab\0cd", 5), "5d622b3d4d8cc07754fd386e7f29326e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5::HexDigest(c.input), c.digest) << c.input;
    }
}

TEST(DigestTest, Sha256MatchesSha256sum) {
    const struct {
        std::string_view input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"你好, world! 金币=100", "81d7470e16943a9e41519be342203bc5624f2dfdfb74085d7bae212a74b0b1c8"},
    };
    // Digests are compared as text, so HexDigest must return lower-case digits: 64 for SHA-256, 32
    // for MD5 above.
    for (const auto& c : cases) {
        EXPECT_EQ(Sha256::HexDigest(c.input), c.digest) << c.input;
    }
}

} // namespace
} // namespace Engine
