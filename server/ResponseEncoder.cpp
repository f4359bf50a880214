#include "server/ResponseEncoder.h"

#include "protocol/AnswerCodec.h"
#include "protocol/AnswerEnvelope.h"

namespace Tesselle::GameServer {

std::string ResponseEncoder::Encode(const ApiReply& reply, std::int64_t now) {
    // Every text we send is valid UTF-8 (form fields are checked, config texts come from a JSON
    // parser); the codec's replacement keeps a slip from turning into a failed answer. A null
    // payload (every failure) travels as null either way.
    const Protocol::AnswerEnvelope<nlohmann::ordered_json> envelope{reply.code, now, reply.msg, reply.data};
    return Protocol::AnswerCodec::Encode(Engine::Json::ToOrderedJson(envelope));
}

} // namespace Tesselle::GameServer
