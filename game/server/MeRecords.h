#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

// The records of the profile's own endpoints (invitations, account removal).
namespace Tesselle::Server::Me {

struct BindInviteRequest {
    std::string code;
};
TESSELLE_JSON_RECORD(BindInviteRequest, code)

struct LogoutResponse {
    std::string device_id; // not read
};
TESSELLE_JSON_RECORD(LogoutResponse, device_id)

} // namespace Tesselle::Server::Me
