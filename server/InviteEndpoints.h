#pragma once

#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/ServerConfig.h"

namespace Tesselle::GameServer {

// Entering the invite code of the friend who brought the player in.
class InviteEndpoints {
public:
    InviteEndpoints(const ServerConfig& config, Database& database) : m_Config(config), m_Db(database) {}
    void Register(EndpointTable& table);

private:
    ApiReply BindInvite(const ApiRequest& request);

    const ServerConfig& m_Config;
    Database& m_Db;
};

} // namespace Tesselle::GameServer
