#pragma once

#include "protocol/PlayerRecords.h"

// The records of the game API that the player state reads, under the game's names.
namespace Tesselle::Server {

using Protocol::CrushConfigInfo;
using Protocol::CrushInfo;
using Protocol::GameInfoResponse;
using Protocol::UserInfo;

} // namespace Tesselle::Server
