/*
 * Checks that random text keeps to its length and alphabet without repeating, and that
 * ConstantTime::Equals looks at every byte and at the length.
 */
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/ConstantTime.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {
namespace {

TEST(SecureRandomTest, AlphabetTextUsesOnlyAlphabetAndVaries) {
    std::set<std::string> seen;
    std::set<char> characters;
    // 50 texts of 32 characters give 1600 draws, so a letter of "abc" that never turns up points
    // to a biased choice and not to chance.
    for (int i = 0; i < 50; ++i) {
        const std::string text = SecureRandom::FromAlphabet(32, "abc");
        ASSERT_EQ(text.size(), 32u);
        characters.insert(text.begin(), text.end());
        seen.insert(text);
    }
    EXPECT_EQ(characters, (std::set<char>{'a', 'b', 'c'}));
    EXPECT_EQ(seen.size(), 50u); // 3^32 possibilities: a repeat means a broken source
    EXPECT_EQ(SecureRandom::Alphanumeric(0), "");
    EXPECT_THROW(SecureRandom::FromAlphabet(4, ""), std::invalid_argument);
}

TEST(ConstantTimeTest, ComparesWholeContents) {
    EXPECT_TRUE(ConstantTime::Equals("", ""));
    EXPECT_TRUE(ConstantTime::Equals("abc", "abc"));
    EXPECT_FALSE(ConstantTime::Equals("abc", "abd"));
    EXPECT_FALSE(ConstantTime::Equals("abc", "abcd"));
    // The views have explicit lengths, so the only difference lies behind the zero byte, where a
    // C-string comparison would have stopped.
    EXPECT_FALSE(ConstantTime::Equals(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

} // namespace
} // namespace Engine
