#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Tesselle::Protocol {

// The envelope of every game API answer, around a payload record (or list of records) T. It
// travels as {"code", "t", "msg", "data"}, in that order.
template <class T> struct AnswerEnvelope {
    int code = 0;       // a ResultCode: 0 is success, the others are the endpoint's to judge
    std::int64_t t = 0; // the server clock when it answered; the game does not read it
    std::string msg;
    // None when the answer carries no data (written and read as null).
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

template <::Engine::Json::JsonDocument J, class T> void to_json(J& json, const AnswerEnvelope<T>& envelope) {
    json = J::object();
    ::Engine::Json::WriteField(json, "code", envelope.code);
    ::Engine::Json::WriteField(json, "t", envelope.t);
    ::Engine::Json::WriteField(json, "msg", envelope.msg);
    json["data"] = envelope.data ? ::Engine::Json::ToJsonValue<J>(*envelope.data) : J(nullptr);
}

template <::Engine::Json::JsonDocument J, class T>
void from_json(const J& json, AnswerEnvelope<T>& envelope) {
    ::Engine::Json::RequireObject(json);
    ::Engine::Json::ReadField(json, "code", envelope.code);
    ::Engine::Json::ReadField(json, "t", envelope.t);
    ::Engine::Json::ReadField(json, "msg", envelope.msg);
    if (const auto data = json.find("data"); data != json.end() && !data->is_null()) {
        T payload{};
        ::Engine::Json::FromJsonValue(*data, payload);
        envelope.data = std::move(payload);
    }
}

} // namespace Tesselle::Protocol
