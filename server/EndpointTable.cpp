/*
 * Maps each request path to its login rule, effect and handler, for registration first and lookup
 * per request afterwards.
 */
#include "server/EndpointTable.h"

#include <algorithm>
#include <stdexcept>

namespace Tesselle::GameServer {

void EndpointTable::Add(const std::string& path, Login login, Effect effect, Handler handler) {
    // emplace keeps an existing entry and reports it, so a duplicate path cannot silently hide a
    // handler.
    if (!m_Endpoints.emplace(path, Endpoint{login, effect, std::move(handler)}).second) {
        throw std::logic_error("endpoint " + path + " registered twice");
    }
}

const EndpointTable::Endpoint* EndpointTable::Find(const std::string& path) const {
    const auto it = m_Endpoints.find(path);
    // The pointer survives later additions, even when the map rehashes.
    return it == m_Endpoints.end() ? nullptr : &it->second;
}

std::vector<std::string> EndpointTable::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, endpoint] : m_Endpoints) {
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace Tesselle::GameServer
