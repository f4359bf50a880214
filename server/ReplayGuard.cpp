/*
 * Keeps request keys in the replays table and lets the database decide, in one upsert, whether a
 * key is free.
 */
#include "server/ReplayGuard.h"

namespace Tesselle::GameServer {

bool ReplayGuard::Reserve(const std::string& key, std::int64_t now, std::int64_t expiresAt) {
    std::int64_t cleared = m_ClearedAt.load();
    // Of several threads with the same `now`, one wins the exchange and clears. Decided outside
    // the write, so a rerun of the lambda still clears.
    const bool clear = cleared < now && m_ClearedAt.compare_exchange_strong(cleared, now);
    // An unexpired entry fails the WHERE, so no row returns and Step gives false. At now = 1000,
    // expiry 999 is taken over and 1000 still blocks.
    return m_Db.Write([&](Connection& connection) {
        if (clear) {
            connection.Query("DELETE FROM replays WHERE expires_at < ?", now).Run();
        }
        // An expired entry of the same key is taken over: its copy would be stale by now.
        return connection
            .Query("INSERT INTO replays (request_key, expires_at) VALUES (?, ?) ON CONFLICT (request_key) DO "
                   "UPDATE SET expires_at = excluded.expires_at WHERE replays.expires_at < ? RETURNING 1",
                   key, expiresAt, now)
            .Step();
    });
}

void ReplayGuard::Release(const std::string& key) {
    m_Db.Write([&](Connection& connection) {
        connection.Query("DELETE FROM replays WHERE request_key = ?", key).Run();
    });
}

} // namespace Tesselle::GameServer
