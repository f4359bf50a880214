#pragma once

#include "game/server/WithDrawRecords.h"
#include "protocol/WithDrawRecords.h"

namespace Tesselle::Server {

// The withdrawal page's content: the bound account and the amounts on offer, read and written
// as the protocol's record.
struct WithDrawInfoResponse : Protocol::WithDrawInfoResponse {
    // What the withdrawal page shows until the server has answered: nothing bound and the
    // five standard amounts. One record for the process, made on first use.
    static const WithDrawInfoResponse& DefaultWithDrawInfo();
};

} // namespace Tesselle::Server
