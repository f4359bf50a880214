#pragma once

#include "protocol/ResultCode.h"

#include "engine/json/JsonRecord.h"

#include <string>

namespace Tesselle::GameServer {

// What an endpoint answers: the envelope's code, msg and data (t is added when it is sent).
struct ApiReply {
    Protocol::ResultCode code = Protocol::ResultCode::Success;
    std::string msg = "ok";
    // null when the answer carries no payload (every failure).
    nlohmann::ordered_json data;

    template <class Record> static ApiReply Ok(const Record& record) {
        return {Protocol::ResultCode::Success, "ok",
                Engine::Json::ToJsonValue<nlohmann::ordered_json>(record)};
    }
    static ApiReply Fail(Protocol::ResultCode code, std::string msg) {
        return {code, std::move(msg), nullptr};
    }
};

} // namespace Tesselle::GameServer
