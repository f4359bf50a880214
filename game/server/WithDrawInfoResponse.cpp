#include "game/server/WithDrawInfoResponse.h"

namespace Tesselle::Server {

namespace {

constexpr const char* DefaultDocument = R"({
  "bind_status": 0,
  "nick_name": "",
  "avatar": "",
  "withdraw_list": [
    {"id": 1, "amount": 0.3, "text": "0.3元", "type": 1, "limit": 0},
    {"id": 2, "amount": 100, "text": "100元", "type": 1, "limit": 1},
    {"id": 3, "amount": 150, "text": "150元", "type": 0, "limit": 1},
    {"id": 4, "amount": 200, "text": "200元", "type": 0, "limit": 1},
    {"id": 5, "amount": 500, "text": "500元", "type": 0, "limit": 1}
  ]
})";

} // namespace

const WithDrawInfoResponse& WithDrawInfoResponse::DefaultWithDrawInfo() {
    // Never changed after it is made, so one copy serves every loop and thread.
    static const WithDrawInfoResponse info =
        Engine::Json::FromJson<WithDrawInfoResponse>(nlohmann::json::parse(DefaultDocument));
    return info;
}

} // namespace Tesselle::Server
