#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Tesselle {

// A tenth of a microsecond: the unit date-times are counted and stored in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A UTC date and time, to the tick. It counts from 1970 like the system clock, but in ticks it
// reaches back to the zero date 0001-01-01 00:00 that an empty store key and a clock that was
// never synchronised read as (the system clock's nanoseconds stop in the 17th century).
using DateTime = std::chrono::sys_time<Ticks>;

inline constexpr DateTime ZeroDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
inline constexpr DateTime UnixEpoch{};

// Ticks since the zero date: how a date-time is kept in the device store.
constexpr std::int64_t ToTicks(DateTime time) {
    return (time - ZeroDateTime).count();
}
constexpr DateTime FromTicks(std::int64_t ticks) {
    return ZeroDateTime + Ticks(ticks);
}

constexpr DateTime FromUnixSeconds(std::int64_t seconds) {
    return UnixEpoch + std::chrono::seconds(seconds);
}

// 00:00 of the day `time` falls on.
constexpr DateTime DatePart(DateTime time) {
    return std::chrono::floor<std::chrono::days>(time);
}

// "2024-03-01 22:00:00"; fractions of a second are left out.
std::string FormatDateTime(DateTime time);

} // namespace Tesselle
