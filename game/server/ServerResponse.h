#pragma once

#include "engine/json/JsonRecord.h"
#include "game/server/ForbiddenException.h"
#include "game/server/ResultCode.h"
#include "protocol/AnswerEnvelope.h"

#include <string>
#include <string_view>

namespace Tesselle::Server {

// The envelope of every game API answer, around a payload record (or list of records) T.
template <class T> using ServerResponse = Protocol::AnswerEnvelope<T>;

// Reads a decoded answer text as an envelope. Text that is not a JSON object (the empty text
// of an answer that could not be decoded included) throws the JSON reader's error, and code
// 400 throws ForbiddenException with the server's message, whatever data it carries: the
// refusal is read before the data, so data that does not fit T cannot hide it.
template <class T> ServerResponse<T> ReadServerResponse(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    ::Engine::Json::RequireObject(document);
    int code = 0;
    ::Engine::Json::ReadField(document, "code", code);
    if (code == ResultCode::Forbidden) {
        std::string msg;
        ::Engine::Json::ReadField(document, "msg", msg);
        throw ForbiddenException(msg);
    }
    return ::Engine::Json::FromJson<ServerResponse<T>>(document);
}

} // namespace Tesselle::Server
