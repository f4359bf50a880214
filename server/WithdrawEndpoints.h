#pragma once

#include "server/AccountRecord.h"
#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/ServerConfig.h"

#include <vector>

namespace Tesselle::GameServer {

// Withdrawals to a bound payment account, with their rules: once a day, enough cash, new-user
// amounts for new users once each, and the invitation task for the amounts that need it.
class WithdrawEndpoints {
public:
    WithdrawEndpoints(const ServerConfig& config, Database& database) : m_Config(config), m_Db(database) {}
    void Register(EndpointTable& table);

private:
    struct InviteProgress {
        int invited = 0;
        int standard = 0;
    };

    ApiReply Info(const ApiRequest& request);
    ApiReply Limit(const ApiRequest& request);
    ApiReply Withdraw(const ApiRequest& request);

    InviteProgress Progress(Connection& connection, std::int64_t accountId) const;
    bool NewUserAmountUsable(Connection& connection, const AccountRecord& account, int itemId,
                             std::int64_t now) const;
    // The amounts this account may still ask for (a used or expired new-user amount is gone).
    std::vector<Protocol::WithDrawItemInfo> Offer(Connection& connection, const AccountRecord& account,
                                                  std::int64_t now) const;

    const ServerConfig& m_Config;
    Database& m_Db;
};

} // namespace Tesselle::GameServer
