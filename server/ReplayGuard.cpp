#include "server/ReplayGuard.h"

namespace Tesselle::GameServer {

bool ReplayGuard::Accept(const std::string& key, std::int64_t now, std::int64_t expiresAt) {
    std::lock_guard lock(m_Mutex);
    while (!m_Expiry.empty() && m_Expiry.begin()->first < now) {
        m_Seen.erase(m_Expiry.begin()->second);
        m_Expiry.erase(m_Expiry.begin());
    }
    if (!m_Seen.insert(key).second) {
        return false;
    }
    m_Expiry.emplace(expiresAt, key);
    return true;
}

} // namespace Tesselle::GameServer
