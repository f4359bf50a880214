#include "server/ResponseEncoder.h"

#include "engine/crypto/Base64.h"

#include <algorithm>

namespace Tesselle::GameServer {

std::string ResponseEncoder::Encode(const ApiReply& reply, std::int64_t now) {
    nlohmann::ordered_json envelope;
    envelope["code"] = static_cast<int>(reply.code);
    envelope["t"] = now;
    envelope["msg"] = reply.msg;
    envelope["data"] = reply.data;
    // Every text we send is valid UTF-8 (form fields are checked, config texts come from a JSON
    // parser); replacing keeps a slip from turning into a failed answer.
    std::string body =
        Engine::Base64::Encode(envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::reverse(body.begin(), body.end());
    return body;
}

} // namespace Tesselle::GameServer
