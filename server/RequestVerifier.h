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
    RequestVerifier(const ServerConfig& config, std::string secret);

    // The digest of a form: every field but "digest", sorted by name, values concatenated, the
    // secret appended, MD5 in lower-case hex.
    static std::string Digest(const FormFields& fields, const std::string& secret);

    // Empty when the request may go on; otherwise the reason it is refused (code 400): fields
    // missing, a wrong digest, an unknown package name, a time stamp too far from `now`, or a
    // copy of a request already accepted on `path`.
    std::optional<std::string> Refusal(const FormFields& fields, const std::string& path, std::int64_t now);

private:
    const ServerConfig& m_Config;
    std::string m_Secret;
    ReplayGuard m_Replays;
};

} // namespace Tesselle::GameServer
