#pragma once

#include "server/AccountRecord.h"
#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/ServerConfig.h"

namespace Tesselle::GameServer {

// Play: energy, level passes, slot cash wins and red pockets. Every amount paid here comes from
// the server's tables; the amount a client sends is only checked against them.
class GameEndpoints {
public:
    GameEndpoints(const ServerConfig& config, Database& database) : m_Config(config), m_Db(database) {}
    void Register(EndpointTable& table);

private:
    ApiReply Play(const ApiRequest& request);
    ApiReply Pass(const ApiRequest& request);
    ApiReply AddEnergy(const ApiRequest& request);
    ApiReply SlotReward(const ApiRequest& request);
    ApiReply SubmitRedPocket(const ApiRequest& request);
    ApiReply RedPocketRules(const ApiRequest& request);

    ApiReply LevelRedPocket(Connection& connection, const AccountRecord& account, double reward,
                            std::int64_t now);
    ApiReply DoubledRedPocket(Connection& connection, const AccountRecord& account, double reward,
                              std::int64_t now);
    // Refuses a pocket that would pass today's allowance or the cash cap; pays it otherwise.
    ApiReply PayRedPocket(Connection& connection, const AccountRecord& account, Cents amount,
                          std::int64_t now, const std::string& kind, const std::string& detail);

    const ServerConfig& m_Config;
    Database& m_Db;
};

} // namespace Tesselle::GameServer
