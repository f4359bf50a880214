#pragma once

#include "server/Database.h"
#include "server/EndpointTable.h"
#include "server/ServerConfig.h"

namespace Tesselle::GameServer {

// The tool shop and the gift cards: the two ways cash is spent in the game.
class ShopEndpoints {
public:
    ShopEndpoints(const ServerConfig& config, Database& database) : m_Config(config), m_Db(database) {}
    void Register(EndpointTable& table);

private:
    ApiReply ShopItems(const ApiRequest& request);
    ApiReply BuyShopItem(const ApiRequest& request);
    ApiReply GiftCards(const ApiRequest& request);
    ApiReply RedeemGiftCard(const ApiRequest& request);
    ApiReply GiftCardHistory(const ApiRequest& request);

    const ServerConfig& m_Config;
    Database& m_Db;
};

} // namespace Tesselle::GameServer
