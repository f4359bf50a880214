#pragma once

#include "game/data/DateTime.h"
#include "game/data/ServerTimeRecords.h"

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
};

} // namespace Tesselle::Server
