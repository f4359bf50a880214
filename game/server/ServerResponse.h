#pragma once

#include "engine/json/JsonRecord.h"
#include "game/server/ForbiddenException.h"
#include "game/server/ResultCode.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tesselle::Server {

// The envelope of every game API answer, around a payload record (or list of records) T.
template <class T> struct ServerResponse {
    int code = 0;       // ResultCode: 0 is success, the others are the endpoint's to judge
    std::int64_t t = 0; // not read
    std::string msg;
    // None when the answer carries no data (or null).
    std::optional<T> data;

    // The payload; throws std::runtime_error when the answer has none, so a success without
    // data fails its caller instead of passing on zeros.
    const T& Data() const {
        if (!data)
            throw std::runtime_error("the server's answer (code " + std::to_string(code) +
                                     ") carries no data");
        return *data;
    }
};

template <::Engine::Json::JsonDocument J, class T>
void from_json(const J& json, ServerResponse<T>& response) {
    ::Engine::Json::RequireObject(json);
    ::Engine::Json::ReadField(json, "code", response.code);
    ::Engine::Json::ReadField(json, "t", response.t);
    ::Engine::Json::ReadField(json, "msg", response.msg);
    if (const auto data = json.find("data"); data != json.end() && !data->is_null()) {
        T payload{};
        ::Engine::Json::FromJsonValue(*data, payload);
        response.data = std::move(payload);
    }
}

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
