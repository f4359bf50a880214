/*
 * Derives the present server time from one received stamp plus the time elapsed since.
 * SyncServerTime records the stamp with two starting points: the engine's real-time counter, which
 * Now and the day calculations build on, and the steady clock, which WallNowStamp uses.
 */
#include "game/data/SyncTime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <string>

namespace Tesselle::Server {

namespace {

// The engine's seconds-since-start counter, kept in single precision like the recorded value,
// so the two subtract without a mixed-precision offset.
float RealtimeCounter() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

} // namespace

void SyncTime::SyncServerTime(const ServerTimeResponse& response) {
    m_RecordTime.syncTime = FromUnixSeconds(response.CurrentTime);
    Engine::Log::Info("SeverTime " + FormatDateTime(m_RecordTime.syncTime) + " " +
                      std::to_string(response.CurrentTime));
    // The counter and m_WallAtSync below are read at the same moment as the stamp is recorded; a
    // gap between them would shift every later reading.
    m_RecordTime.syncLocalTime = RealtimeCounter();
    m_RecordTime.timeStamp = response.CurrentTime;
    m_WallAtSync = std::chrono::steady_clock::now();
}

std::int64_t SyncTime::WallNowStamp() const {
    const DateTime now = m_RecordTime.syncTime +
                         std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - m_WallAtSync);
    return std::chrono::duration_cast<std::chrono::seconds>(now - UnixEpoch).count();
}

DateTime SyncTime::Now() const {
    const float elapsed = RealtimeCounter() - m_RecordTime.syncLocalTime;
    return m_RecordTime.syncTime + std::chrono::duration_cast<Ticks>(std::chrono::duration<float>(elapsed));
}

std::int64_t SyncTime::NowStamp() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now() - UnixEpoch).count();
}

DateTime SyncTime::Today() const {
    return DatePart(Now());
}

DateTime SyncTime::Tomorrow() const {
    return DatePart(Now() + std::chrono::days(1));
}

Ticks SyncTime::TimeSpan2Tomorrow() const {
    // Now is read once so that both uses below mean the same moment. At 20:00 the next midnight is
    // 4 hours away, and the result is 12 hours.
    const DateTime now = Now();
    return DatePart(now + std::chrono::days(1)) + std::chrono::hours(8) - now;
}

std::int64_t SyncTime::DateTimeToUnixTime(DateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime - UnixEpoch).count();
}

} // namespace Tesselle::Server
