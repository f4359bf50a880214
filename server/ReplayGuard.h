#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

namespace Tesselle::GameServer {

// Remembers the signed requests accepted within the time-stamp window, so the same request
// received twice takes effect once. A request outside the window is refused anyway, which is
// what keeps this memory bounded. Thread-safe: the check and the insert are one step, so two
// copies in flight cannot both pass.
class ReplayGuard {
public:
    // True the first time `key` is seen; false while it is remembered. `expiresAt` is when a
    // copy of the request would be refused as stale anyway.
    bool Accept(const std::string& key, std::int64_t now, std::int64_t expiresAt);

private:
    std::mutex m_Mutex;
    std::unordered_set<std::string> m_Seen;
    std::multimap<std::int64_t, std::string> m_Expiry;
};

} // namespace Tesselle::GameServer
