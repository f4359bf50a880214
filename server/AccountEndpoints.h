/*
 * Declares the handlers behind the account paths. Register is the public entry: it binds the
 * private handlers to their paths, and they are then called through the table with a request and
 * return an ApiReply.
 */
#pragma once

#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/ServerConfig.h"

namespace Tesselle::GameServer {

// Login, player information, game configuration, account removal, feedback and the binding of
// a payment account.
class AccountEndpoints {
public:
    AccountEndpoints(const ServerConfig& config, Database& database) : m_Config(config), m_Db(database) {}
    void Register(EndpointTable& table);

private:
    ApiReply Login(const ApiRequest& request);
    ApiReply Info(const ApiRequest& request);
    ApiReply Config(const ApiRequest& request);
    ApiReply Logout(const ApiRequest& request);
    ApiReply Feedback(const ApiRequest& request);
    ApiReply Bind(const ApiRequest& request);
    ApiReply Sign(const ApiRequest& request);

    std::int64_t CreateAccount(Connection& connection, const std::string& deviceId, std::int64_t now);

    // Both references are borrowed: the configuration and the database must outlive this object.
    const ServerConfig& m_Config;
    Database& m_Db;
};

} // namespace Tesselle::GameServer
