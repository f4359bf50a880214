#include "server/ReplayGuard.h"

namespace Tesselle::GameServer {

bool ReplayGuard::Reserve(const std::string& key, std::int64_t now, std::int64_t expiresAt) {
    std::lock_guard lock(m_Mutex);
    while (!m_Expiry.empty() && m_Expiry.begin()->first < now) {
        m_Reserved.erase(m_Expiry.begin()->second);
        m_Expiry.erase(m_Expiry.begin());
    }
    if (!m_Reserved.emplace(key, expiresAt).second) {
        return false;
    }
    m_Expiry.emplace(expiresAt, key);
    return true;
}

void ReplayGuard::Release(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    if (const auto entry = m_Reserved.find(key); entry != m_Reserved.end()) {
        Forget(entry);
    }
}

void ReplayGuard::Forget(std::unordered_map<std::string, std::int64_t>::iterator entry) {
    auto [first, last] = m_Expiry.equal_range(entry->second);
    for (auto it = first; it != last; ++it) {
        if (it->second == entry->first) {
            m_Expiry.erase(it);
            break;
        }
    }
    m_Reserved.erase(entry);
}

} // namespace Tesselle::GameServer
