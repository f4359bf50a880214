#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tesselle::GameServer {

// Remembers the signed requests that took effect within the time-stamp window, so the same
// request received twice takes effect once. A request outside the window is refused anyway,
// which is what keeps this memory bounded. Thread-safe: the check and the reservation are one
// step, so of two copies in flight only one can go on.
class ReplayGuard {
public:
    // True when `key` is free, and then reserves it until `expiresAt` (when a copy of the
    // request would be refused as stale anyway); false while it is reserved.
    bool Reserve(const std::string& key, std::int64_t now, std::int64_t expiresAt);
    // Frees a reservation whose request took no effect (refused, failed), so that sending it
    // again later is no replay.
    void Release(const std::string& key);

private:
    void Forget(std::unordered_map<std::string, std::int64_t>::iterator entry);

    std::mutex m_Mutex;
    std::unordered_map<std::string, std::int64_t> m_Reserved;
    std::multimap<std::int64_t, std::string> m_Expiry;
};

} // namespace Tesselle::GameServer
