#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// The records of the withdrawal endpoints.
namespace Tesselle::Protocol {

// One withdrawal amount on offer.
struct WithDrawItemInfo {
    int id = 0;
    float amount = 0;
    // The game does not read it. The game's built-in default list carries display texts here
    // ("0.3元") where the server sends a number, so a text that is not a number is passed over,
    // not an error.
    float text = 0;
    int type = 0;
    int limit = 0;
};

template <::Engine::Json::JsonDocument J> void to_json(J& json, const WithDrawItemInfo& item) {
    json = J::object();
    ::Engine::Json::WriteField(json, "id", item.id);
    ::Engine::Json::WriteField(json, "amount", item.amount);
    ::Engine::Json::WriteField(json, "text", item.text);
    ::Engine::Json::WriteField(json, "type", item.type);
    ::Engine::Json::WriteField(json, "limit", item.limit);
}

template <::Engine::Json::JsonDocument J> void from_json(const J& json, WithDrawItemInfo& item) {
    ::Engine::Json::RequireObject(json);
    ::Engine::Json::ReadField(json, "id", item.id);
    ::Engine::Json::ReadField(json, "amount", item.amount);
    if (const auto text = json.find("text"); text != json.end() && text->is_number())
        item.text = text->template get<float>();
    ::Engine::Json::ReadField(json, "type", item.type);
    ::Engine::Json::ReadField(json, "limit", item.limit);
}

// The withdrawal page's content: the bound account and the amounts on offer.
struct WithDrawInfoResponse {
    int bind_status = 0;
    std::string nick_name;
    std::string avatar;
    std::vector<WithDrawItemInfo> withdraw_list;
};
TESSELLE_JSON_RECORD(WithDrawInfoResponse, bind_status, nick_name, avatar, withdraw_list)

// What a withdrawal needs done first.
struct LimitResponse {
    int complete = 0;
    int invite_count = 0;
    int standard_count = 0;
};
TESSELLE_JSON_RECORD(LimitResponse, complete, invite_count, standard_count)

struct WithDrawResponse {
    float current_cash = 0;
    std::vector<WithDrawItemInfo> withdraw_list;
};
TESSELLE_JSON_RECORD(WithDrawResponse, current_cash, withdraw_list)

} // namespace Tesselle::Protocol
