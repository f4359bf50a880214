#pragma once

#include "protocol/PlayerRecords.h"
#include "protocol/RequestRecords.h"

// The records of the profile's own endpoints (invitations, account removal).
namespace Tesselle::Server::Me {

using Protocol::BindInviteRequest;
using Protocol::LogoutResponse;

} // namespace Tesselle::Server::Me
