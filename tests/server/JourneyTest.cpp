#include "tests/server/ServerFixture.h"

namespace Tesselle::GameServer::Testing {
namespace {

// A small economy whose numbers can be followed by hand.
class JourneyTest : public ServerFixture {
protected:
    nlohmann::ordered_json InitialConfig() const override {
        return nlohmann::ordered_json::parse(R"({
            "level_rewards": [{"complete_level": 1, "pre_cash_add": 5.0},
                              {"complete_level": 2, "pre_cash_add": 10.0},
                              {"complete_level": 3, "pre_cash_add": 10.0, "cash_total": 100.0}],
            "gift_cards": {"min_balance": 10.0, "issue_after_seconds": 60,
                           "cards": [{"id": 7, "country": "US", "name": "Card $5", "value": 5.0,
                                      "price": 10.0, "link": "https://cards.example/redeem"}]}
        })");
    }
};

TEST_P(JourneyTest, NewPlayerPlaysEarnsSpendsAndCashesOut) {
    const auto login = m_Client->Post("/v1/user/login", {{"device_id", "device-journey"}});
    ASSERT_EQ(login["code"], 0);
    const std::string token = login["data"]["token"];
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(login["data"]["level"], 0);
    EXPECT_EQ(login["data"]["cash"], 0.0);
    EXPECT_EQ(login["data"]["invite_code"].get<std::string>().size(), 6u);

    auto info = Expect0("/v1/info", token);
    EXPECT_EQ(info["user_info"]["name"], login["data"]["name"]);
    EXPECT_EQ(info["user_info"]["token"], ""); // the token travels in the login answer only
    EXPECT_EQ(info["crush_info"]["sp"], 5);
    EXPECT_EQ(info["crush_info"]["sp_is_cd"], false);
    EXPECT_EQ(info["crush_info"]["config"]["sp_cd_duration"], 600);

    const auto config = Expect0("/v1/config", token);
    EXPECT_EQ(config["withdraw_config"]["dialog_limit_text"],
              "最后一步，邀请3位好友且每位好友的余额均达到50元，即可提现");
    EXPECT_EQ(config["ad_config"]["inter_start_level"], 3);

    // Starting a level spends a point of energy and starts its recovery.
    const auto play = Expect0("/v1/game/play", token);
    EXPECT_EQ(play["sp"], 4);
    EXPECT_EQ(play["sp_is_cd"], true);
    EXPECT_EQ(play["sp_cd_end_time"], Now() + 600);

    // Level 1 pays its reward plus the new-player bonus: 5 + 5.
    Advance(30);
    auto pass = Expect0("/v1/game/pass", token, {{"type", "0"}});
    EXPECT_EQ(pass["level"], 1);
    EXPECT_EQ(pass["cash_reward"], 10.0);
    EXPECT_EQ(pass["current_cash"], 10.0);
    EXPECT_EQ(pass["next_level"], 2);
    EXPECT_EQ(pass["last_level"], 1);

    // A slot cash win is a tenth of the next milestone's reward...
    const auto slot = Expect0("/v1/slot/reward", token, {{"reward", "1.0"}});
    EXPECT_EQ(slot["cash_reward"], 1.0);
    EXPECT_EQ(slot["current_cash"], 11.0);
    // ...and is paid in advance: level 2 then pays 10 - 1.
    Advance(30);
    pass = Expect0("/v1/game/pass", token, {{"type", "0"}});
    EXPECT_EQ(pass["cash_reward"], 9.0);
    EXPECT_EQ(pass["current_cash"], 20.0);

    const auto shop = Expect0("/v1/shop/cash/rewards", token);
    ASSERT_TRUE(shop.is_array());
    ASSERT_FALSE(shop.empty());
    EXPECT_EQ(shop[0].dump(), R"({"id":1,"type":1,"price":0.5,"count":1})");
    const auto bought = Expect0("/v1/shop/cash/buy", token, {{"reward_id", "4"}});
    EXPECT_EQ(bought.dump(), R"({"current_cash":18.8,"reward_id":4,"reward_type":1,"reward":3})");

    const auto cards = Expect0("/v1/redeem/cash/list", token, {{"country", "US"}});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["id"], 7);
    EXPECT_EQ(cards[0]["value"], 5.0);
    const auto redeemed = Expect0("/v1/redeem/cash", token,
                                  {{"reward_id", "7"}, {"name", "张三"}, {"email", "zhang@example.com"}});
    EXPECT_EQ(redeemed["current_cash"], 8.8);

    // Withdrawal needs a bound payment account.
    EXPECT_EQ(Call("/v1/withdraw/alipay", token, {{"id", "1"}})["code"], 1015);
    const auto bound = Expect0("/v1/user/alipay/bind", token, {{"auth_code", "auth-journey"}});
    EXPECT_FALSE(bound["nick_name"].get<std::string>().empty());
    auto withdrawInfo = Expect0("/v1/withdraw/info", token);
    EXPECT_EQ(withdrawInfo["bind_status"], 1);
    EXPECT_EQ(withdrawInfo["withdraw_list"][0].dump(),
              R"({"id":1,"amount":0.3,"text":0.3,"type":1,"limit":0})");
    EXPECT_EQ(Expect0("/v1/withdraw/limit", token, {{"id", "1"}})["complete"], 1);
    const auto withdrawn = Expect0("/v1/withdraw/alipay", token, {{"id", "1"}});
    EXPECT_EQ(withdrawn["current_cash"], 8.5);
    // The new-user amount is used up and leaves the offer.
    ASSERT_EQ(withdrawn["withdraw_list"].size(), 1u);
    EXPECT_EQ(withdrawn["withdraw_list"][0]["id"], 2);

    // The card waits for its claim code, then has one.
    auto history = Expect0("/v1/redeem/cash/record", token);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["status"], 0);
    EXPECT_EQ(history[0]["key"], "");
    Advance(61);
    history = Expect0("/v1/redeem/cash/record", token);
    EXPECT_EQ(history[0]["status"], 1);
    EXPECT_EQ(history[0]["reward_id"], 7);
    EXPECT_EQ(history[0]["name"], "Card $5");
    EXPECT_EQ(history[0]["link"], "https://cards.example/redeem");
    EXPECT_EQ(history[0]["key"].get<std::string>().size(), 19u);
    // The code stays the same when asked again.
    EXPECT_EQ(Expect0("/v1/redeem/cash/record", token)[0]["key"], history[0]["key"]);

    info = Expect0("/v1/info", token);
    EXPECT_EQ(info["user_info"]["level"], 2);
    EXPECT_EQ(info["user_info"]["cash"], 8.5);

    // A returning player logs in to the same account with a new token; the old one stops working.
    const std::string second = Login("device-journey");
    EXPECT_NE(second, token);
    EXPECT_EQ(Cash(second), 850);
    EXPECT_EQ(Call("/v1/info", token)["code"], 1001);
}

TESSELLE_ON_BOTH_STORES(JourneyTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
