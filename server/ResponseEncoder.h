#pragma once

#include "server/ApiReply.h"

#include <cstdint>
#include <string>

namespace Tesselle::GameServer {

// The game API's answer body for a reply: its envelope {code, t, msg, data} through the answer
// codec (UTF-8, Base64-encoded, the characters in reverse order).
class ResponseEncoder {
public:
    static std::string Encode(const ApiReply& reply, std::int64_t now);
};

} // namespace Tesselle::GameServer
