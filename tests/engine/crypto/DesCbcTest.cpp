#include "engine/crypto/DesCbc.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Hex.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Expected cipher texts made with:
//   printf '%s' "<input>" | openssl enc -des-cbc -K <key hex> -iv <iv hex>
//     -provider legacy -provider default | xxd -p
TEST(DesCbcTest, MatchesOpenssl) {
    const struct {
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipherHex;
    } cases[] = {
        // Key 3132333435363738 and IV 3132333435363738 ("12345678").
        {"12345678", "12345678", "", "4431cc0267954866"},
        {"12345678", "12345678", "short", "04023c91f759eaea"},
        {"12345678", "12345678", "exactly8", "944b6ad84b18326bf237a6ff634f27b6"},
        {"12345678", "12345678", "0123456789abcdef", "cf42ac0e9cee07ff81a694189723581b38157eccd09b03b0"},
        {"12345678", "12345678", "你好, world! 金币=100",
         "e68b4764e63e5c328310a67f885763dc311c5363b2b34e7dc588b3a684ffd8ec"},
        // Key 0123456789abcdef, IV fedcba9876543210: key and IV really are separate inputs.
        {"\x01\x23\x45\x67\x89\xab\xcd\xef", "\xfe\xdc\xba\x98\x76\x54\x32\x10", "hello", "d49db48b73f537f0"},
    };
    for (const auto& c : cases) {
        DesCbc des(c.key, c.iv);
        const std::string cipher = des.Encrypt(c.plain);
        EXPECT_EQ(Hex::Encode(cipher), c.cipherHex) << c.plain;
        EXPECT_EQ(des.Decrypt(FromHex(c.cipherHex)), c.plain) << c.plain;
        // Encrypting twice gives the same text: the IV is not consumed by a call.
        EXPECT_EQ(des.Encrypt(c.plain), cipher);
    }
}

TEST(DesCbcTest, DecryptRejectsDamagedInput) {
    DesCbc des("12345678", "12345678");
    const std::string good = FromHex("944b6ad84b18326bf237a6ff634f27b6"); // "exactly8"
    EXPECT_THROW(des.Decrypt(""), CryptoError);
    EXPECT_THROW(des.Decrypt(good.substr(0, 12)), CryptoError); // not whole blocks
    // Changing the last block garbles the padding block.
    std::string damaged = good;
    damaged[15] = static_cast<char>(damaged[15] ^ 0x01);
    EXPECT_THROW(des.Decrypt(damaged), CryptoError);
    // Dropping the padding block leaves "exactly8" as the last block, whose final byte '8' is
    // no valid pad length.
    EXPECT_THROW(des.Decrypt(good.substr(0, 8)), CryptoError);
}

TEST(DesCbcTest, RejectsBadKeysAndIvs) {
    EXPECT_THROW(DesCbc("1234567", "12345678"), CryptoError);
    EXPECT_THROW(DesCbc("12345678", "123456789"), CryptoError);
    EXPECT_THROW(DesCbc(std::string(8, '\x01'), "12345678"), CryptoError); // a weak DES key
}

} // namespace
} // namespace Engine
