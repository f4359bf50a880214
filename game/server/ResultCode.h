#pragma once

#include "protocol/ResultCode.h"

// The result codes of the game API's envelope (ResultCode::Success, ResultCode::LoginInvalid, ...).
// Any code the game does not act on is a plain failure for the caller that receives it.
namespace Tesselle::Server {

using Protocol::ResultCode;

} // namespace Tesselle::Server
