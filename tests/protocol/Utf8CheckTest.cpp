/*
 * Runs one validity check over a table of byte strings, each paired with the verdict it must get.
 * The accepted rows mark the edges of what UTF-8 allows, and the refused rows lie just beyond
 * those edges or break a sequence in the middle. Each row becomes a test of its own, named after
 * the row.
 */
#include "protocol/Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

namespace Tesselle::Protocol {
namespace {

struct Utf8Case {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold no spaces
    // or punctuation.
    const char* name;
    // A row may contain a NUL, as "a\0b" does. That one is given its length 3, since the string
    // would otherwise end after the a.
    std::string bytes;
    bool wellFormed;
};

class Utf8CheckTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8CheckTest, AcceptsOnlyWellFormedText) {
    EXPECT_EQ(Utf8Check::IsWellFormed(GetParam().bytes), GetParam().wellFormed);
}

// A hex escape takes in all the hex digits that follow it, so "\x8e" and "a" are separate
// literals; joined, the a would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Protocol, Utf8CheckTest,
    ::testing::Values(
        // Valid: every length of sequence and both ends of the range.
        Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "device-1 & co=\"x\"", true},
        Utf8Case{"NulByte", std::string("a\0b", 3), true}, Utf8Case{"TwoBytes", "\xc3\xa9", true},
        Utf8Case{"Chinese", "现金不足", true}, Utf8Case{"FourBytes", "\xf0\x9f\x92\xb0", true},
        Utf8Case{"LastBeforeSurrogates", "\xed\x9f\xbf", true},
        Utf8Case{"FirstAfterSurrogates", "\xee\x80\x80", true},
        Utf8Case{"HighestCodePoint", "\xf4\x8f\xbf\xbf", true},
        // Overlong: a shorter form exists.
        Utf8Case{"OverlongSlashInTwo", "\xc0\xaf", false}, Utf8Case{"OverlongNul", "\xc0\x80", false},
        Utf8Case{"OverlongInThree", "\xe0\x80\xaf", false},
        Utf8Case{"OverlongInFour", "\xf0\x80\x80\xaf", false},
        // UTF-16 surrogates in UTF-8 form, and code points beyond U+10FFFF.
        Utf8Case{"FirstSurrogate", "\xed\xa0\x80", false}, Utf8Case{"LastSurrogate", "\xed\xbf\xbf", false},
        Utf8Case{"AboveHighest", "\xf4\x90\x80\x80", false},
        // Truncated or broken sequences.
        Utf8Case{"TwoBytesCutShort", "ab\xc3", false}, Utf8Case{"ThreeBytesCutShort", "\xe7\x8e", false},
        Utf8Case{"FourBytesCutShort", "\xf0\x9f\x92", false},
        Utf8Case{"AsciiWhereContinuationBelongs",
                 "\xe7\x8e"
                 "a",
                 false},
        Utf8Case{"StrayContinuation", "a\x80", false},
        Utf8Case{"FiveByteLead", "\xf8\x88\x80\x80\x80", false}, Utf8Case{"NeverALead", "\xff\xfe", false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tesselle::Protocol
