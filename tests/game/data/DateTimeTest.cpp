#include "game/data/DateTime.h"

#include <gtest/gtest.h>

namespace Tesselle {
namespace {

using namespace std::chrono;

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(ToTicks(ZeroDateTime), 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(ToTicks(UnixEpoch), 621355968000000000);
    const DateTime moment = sys_days{year{2024} / 3 / 1} + hours(22) + Ticks(1234567);
    EXPECT_EQ(FromTicks(ToTicks(moment)), moment);
}

TEST(DateTimeTest, DatePartAndTextOfAMoment) {
    const DateTime lateEvening = FromUnixSeconds(1709330399); // 2024-03-01 21:59:59
    EXPECT_EQ(FormatDateTime(lateEvening), "2024-03-01 21:59:59");
    EXPECT_EQ(FormatDateTime(DatePart(lateEvening)), "2024-03-01 00:00:00");
    EXPECT_EQ(FormatDateTime(ZeroDateTime), "0001-01-01 00:00:00");
    // Before 1970 the day still starts at its own midnight, not the next one.
    EXPECT_EQ(FormatDateTime(DatePart(FromUnixSeconds(-1))), "1969-12-31 00:00:00");
}

} // namespace
} // namespace Tesselle
