/*
 * Checks number formatting, time stamp conversion, Base64, MD5 and the device id. The number tests
 * pass a NumberFormat explicitly, so their results do not hang on the locale of the machine. The
 * device id test also needs an Engine::MainLoop, because the id comes from the loop's Device
 * service.
 */
#include "framework/utility/Utility.h"

#include "engine/core/MainLoop.h"
#include "engine/crypto/CryptoError.h"
#include "engine/device/Device.h"
#include "tests/framework/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>

namespace KorvoFramework {
namespace {

using namespace std::chrono_literals;

TEST(UtilityTest, NumbersWithDotInEnglish) {
    struct Case {
        double number;
        bool showFloatValue;
        const char* expected;
    };
    // The flag matters for whole numbers: 1234 gives "1,234" without it and "1,234.00" with it,
    // while 1234.5 shows two decimals either way. The case -0.001 rounds to zero at two decimals
    // and must then lose its minus sign.
    const Case cases[] = {
        {1234.5, false, "1,234.50"},
        {1234.5, true, "1,234.50"},
        {1234, true, "1,234.00"},
        {1234, false, "1,234"},
        {0, false, "0"},
        {999, false, "999"},
        {static_cast<float>(1234567.25), false, "1,234,567.25"},
        {static_cast<float>(0.1), false, "0.10"},
        {-1234.5, false, "-1,234.50"},
        {-0.001, true, "0.00"},
        {20, true, "20.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::GetNumberWithDot(c.number, c.showFloatValue, NumberFormat::English()), c.expected)
            << c.number << " showFloatValue=" << c.showFloatValue;
}

TEST(UtilityTest, NumbersFollowTheSeparatorsAndGroupsOfTheCulture) {
    NumberFormat continental{',', '.', "\3"};
    EXPECT_EQ(Utility::GetNumberWithDot(1234567.5, false, continental), "1.234.567,50");
    // Group sizes count from the decimal point leftwards and the last size repeats. With 3 then 2,
    // 12345678 splits into 678, 45, 23 and 1.
    NumberFormat lakh{'.', ',', "\3\2"};
    EXPECT_EQ(Utility::GetNumberWithDot(12345678, false, lakh), "1,23,45,678");
    NumberFormat ungrouped{'.', ',', ""};
    EXPECT_EQ(Utility::GetNumberWithDot(12345678, true, ungrouped), "12345678.00");
}

TEST(UtilityTest, TheClassicLocaleSaysNothingAndReadsAsEnglish) {
    NumberFormat classic = NumberFormat::FromLocale(std::locale::classic());
    EXPECT_EQ(classic.decimalPoint, '.');
    EXPECT_EQ(classic.thousandsSeparator, ',');
    EXPECT_EQ(classic.grouping, "\3");
}

TEST(UtilityTest, TimeStampsAreCountedFromTheEpochInUtc) {
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(Utility::Epoch + 1900ms), 1);
    // Rounding down would give -2 here, so times before the epoch pin the direction of rounding.
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(Utility::Epoch - 1500ms), -1) << "truncated toward zero";
    // The width of the argument picks the unit: 64 bits count milliseconds and 32 bits count
    // seconds. The same 1500 therefore means 1.5 seconds here and 25 minutes in the next line, so
    // the casts must stay.
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(std::int64_t{1500}), Utility::Epoch + 1500ms);
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(std::int32_t{1500}), Utility::Epoch + 1500s);
    // 2023-11-14 22:13:20 UTC
    DateTime known = std::chrono::sys_days{std::chrono::year{2023} / 11 / 14} + 22h + 13min + 20s;
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(known), 1700000000);
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(std::int32_t{1700000000}), known);
}

TEST(UtilityTest, Base64RoundTripsUtf8TextAndRejectsDamage) {
    EXPECT_EQ(Utility::Base64Encode("hello"), "aGVsbG8=");
    const std::string chinese = "你好, world! 金币=100";
    EXPECT_EQ(Utility::Base64Dncode(Utility::Base64Encode(chinese)), chinese);
    // This is the encoding of "hello" without its final padding sign, which leaves seven
    // characters where Base64 needs a multiple of four.
    EXPECT_THROW(Utility::Base64Dncode("aGVsbG8"), Engine::CryptoError);
}

TEST(UtilityTest, Md5IsLowerCaseHexOfTheUtf8BytesAndNoneForNoInput) {
    EXPECT_EQ(Utility::GetMd5Hash("你好, world! 金币=100"), "4ec9426c0cf5638e889d43d8053a5be6");
    EXPECT_EQ(Utility::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    // No input stays no input, whereas the empty string above is hashed like other text.
    EXPECT_EQ(Utility::GetMd5Hash(std::nullopt), std::nullopt);
}

TEST(UtilityTest, TheDeviceIdIsTheEnginesAndStaysTheSameInTheNextRun) {
    Testing::TempFolder data;
    const std::filesystem::path folder = data.Path() / "data";
    std::string first;
    {
        // The block ends this loop before the second one starts, so the two stand for separate
        // runs that are given the same data folder.
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        loop.Service<Engine::Device>().SetDataFolder(folder);
        first = Utility::GetDeviceId();
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, loop.Service<Engine::Device>().DeviceId());
    }
    {
        Engine::MainLoop loop{Engine::ClockKind::Virtual};
        loop.Service<Engine::Device>().SetDataFolder(folder);
        EXPECT_EQ(Utility::GetDeviceId(), first);
    }
}

} // namespace
} // namespace KorvoFramework
