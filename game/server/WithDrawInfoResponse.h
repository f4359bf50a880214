#pragma once

#include "engine/json/JsonRecord.h"
#include "game/server/WithDrawRecords.h"

#include <string>
#include <vector>

namespace Tesselle::Server {

// The withdrawal page's content: the bound account and the amounts on offer.
struct WithDrawInfoResponse {
    int bind_status = 0;
    std::string nick_name;
    std::string avatar;
    std::vector<WithDrawItemInfo> withdraw_list;

    // What the withdrawal page shows until the server has answered: nothing bound and the
    // five standard amounts. One record for the process, made on first use.
    static const WithDrawInfoResponse& DefaultWithDrawInfo();
};
TESSELLE_JSON_RECORD(WithDrawInfoResponse, bind_status, nick_name, avatar, withdraw_list)

} // namespace Tesselle::Server
