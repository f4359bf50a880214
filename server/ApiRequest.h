#pragma once

#include "server/FormFields.h"

#include <cstdint>

namespace Tesselle::GameServer {

// A verified request as an endpoint sees it.
struct ApiRequest {
    const FormFields& fields;
    // The server clock, seconds since 1970 (UTC), read once for the whole request.
    std::int64_t now = 0;
    // The logged-in account; 0 on the endpoints that need no login.
    std::int64_t accountId = 0;
};

} // namespace Tesselle::GameServer
