#pragma once

#include "engine/task/Task.h"
#include "game/server/MeRecords.h"
#include "game/server/ResponseRecords.h"
#include "game/server/ServerResponse.h"
#include "game/server/WithDrawInfoResponse.h"

#include <string>

namespace Tesselle::Server::Me {

// The profile's server calls: invitations, the withdrawal page's content and account
// removal. Each blocks the screen while it runs, returns the envelope for the caller to test
// and fails with the pipeline's errors (see ServerManager).
class MeServerManage {
public:
    // "/v1/invite/bind": the code as typed, also when empty.
    static Engine::Task<ServerResponse<EmptyResponse>> BindInviteAsync(std::string inviteCode);
    // "/v1/withdraw/info".
    static Engine::Task<ServerResponse<WithDrawInfoResponse>> WithDrawInfoAsync();
    // "/v1/user/logout": removes the account on the server.
    static Engine::Task<ServerResponse<LogoutResponse>> LogoutAsync();
};

} // namespace Tesselle::Server::Me
