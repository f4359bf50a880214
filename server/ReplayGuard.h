#pragma once

#include "server/Database.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Tesselle::GameServer {

// Remembers the signed requests that took effect within the time-stamp window, so the same
// request received twice takes effect once, on whichever server sharing the store receives it.
// A request outside the window is refused anyway, which is what lets an entry expire. The
// check and the reservation are one write to the store, so of two copies in flight only one
// can go on.
class ReplayGuard {
public:
    explicit ReplayGuard(Database& db) : m_Db(db) {}

    // True when `key` is free, and then reserves it until `expiresAt` (when a copy of the
    // request would be refused as stale anyway); false while it is reserved.
    bool Reserve(const std::string& key, std::int64_t now, std::int64_t expiresAt);
    // Frees a reservation whose request took no effect (refused, failed), so that sending it
    // again later is no replay.
    void Release(const std::string& key);

private:
    Database& m_Db;
    // Expired entries are cleared at most once a second by each server.
    std::atomic<std::int64_t> m_ClearedAt{0};
};

} // namespace Tesselle::GameServer
