#pragma once

#include "server/FormFields.h"
#include "server/ReplayGuard.h"
#include "server/ServerConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tesselle::GameServer {

// The checks every signed request passes before an endpoint sees it.
class RequestVerifier {
public:
    RequestVerifier(const ServerConfig& config, std::string secret, Database& db);

    // Empty when the request may go on; otherwise the reason it is refused (code 400): fields
    // missing, a wrong digest, an unknown package name or a time stamp too far from `now`.
    std::optional<std::string> Refusal(const FormFields& fields, std::int64_t now) const;
    // For a verified request that changes something: false when a copy of it took effect (or
    // is in progress) on `path`; otherwise it holds its place until it is Released.
    bool ReserveOnce(const FormFields& fields, const std::string& path, std::int64_t now);
    // The request took no effect: a copy of it may come again.
    void Release(const FormFields& fields, const std::string& path);

private:
    static std::string ReplayKey(const FormFields& fields, const std::string& path);
    static std::optional<std::int64_t> Stamp(const FormFields& fields);

    const ServerConfig& m_Config;
    std::string m_Secret;
    ReplayGuard m_Replays;
};

} // namespace Tesselle::GameServer
