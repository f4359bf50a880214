#pragma once

#include "game/data/DateTime.h"
#include "game/data/ServerTimeRecords.h"

#include <chrono>
#include <cstdint>

namespace Tesselle::Server {

// The server's clock as the game reads it: the server time received once at start-up plus the
// real time elapsed since then (game speed and the device clock do not move it). Before the
// synchronisation it counts from the zero date.
class SyncTime {
public:
    // Records `response` as the server time of this moment.
    void SyncServerTime(const ServerTimeResponse& response);

    DateTime Now() const;
    // Now in whole seconds since 1970-01-01 00:00 UTC, truncated toward zero.
    std::int64_t NowStamp() const;
    // The server's seconds now as the server itself counts them: the received time plus the
    // wall-clock time elapsed since, whatever the run mode. Headless runs on a virtual clock
    // that runs ahead of the wall; a request stamped with game time would leave the server's
    // tolerance, so requests carry this one.
    std::int64_t WallNowStamp() const;
    // 00:00 of the current day, and of the next one.
    DateTime Today() const;
    DateTime Tomorrow() const;
    // The time until 08:00 UTC of the next day: between 8 and 32 hours.
    Ticks TimeSpan2Tomorrow() const;

    // Whole milliseconds from 1970-01-01 00:00 to `dateTime`, truncated toward zero.
    static std::int64_t DateTimeToUnixTime(DateTime dateTime);

    const RecordTime& Record() const { return m_RecordTime; }

private:
    RecordTime m_RecordTime;
    std::chrono::steady_clock::time_point m_WallAtSync = std::chrono::steady_clock::now();
};

} // namespace Tesselle::Server
