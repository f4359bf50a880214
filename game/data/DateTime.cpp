/*
 * Turns a date-time into fixed-layout text by splitting it into a calendar day and the time since
 * that day's midnight.
 */
#include "game/data/DateTime.h"

#include <cstdio>

namespace Tesselle {

std::string FormatDateTime(DateTime time) {
    // Floor rounds towards the past, so the remainder stays positive before 1970: one tick before
    // the epoch gives 1969-12-31 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

} // namespace Tesselle
