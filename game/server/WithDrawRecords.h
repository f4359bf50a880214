#pragma once

#include "protocol/WithDrawRecords.h"

// The withdrawal records under the game's names (the page's content is WithDrawInfoResponse.h).
namespace Tesselle::Server {

using Protocol::LimitResponse;
using Protocol::WithDrawItemInfo;
using Protocol::WithDrawResponse;

} // namespace Tesselle::Server
