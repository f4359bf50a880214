#include "tests/server/ServerFixture.h"

namespace Tesselle::GameServer::Testing {
namespace {

// Level 1 pays 10 (5 and the new-player bonus); invitees count once they hold 5.
class WithdrawTest : public ServerFixture {
protected:
    nlohmann::ordered_json InitialConfig() const override {
        return nlohmann::ordered_json::parse(R"({
            "withdraw": {"invite_standard_cash": 5.0, "invites_required": 3, "new_user_days": 7,
                         "items": [{"id": 1, "amount": 0.3, "type": 1, "limit": 0},
                                   {"id": 2, "amount": 2.0, "type": 0, "limit": 1},
                                   {"id": 3, "amount": 50.0, "type": 0, "limit": 0},
                                   {"id": 4, "amount": 1.0, "type": 0, "limit": 0}]}
        })");
    }

    // A bound player with 10 of cash.
    std::string RichPlayer(const std::string& device) {
        const std::string token = Login(device);
        PassLevels(token, 1);
        Expect0("/v1/user/alipay/bind", token, {{"auth_code", "auth-" + device}});
        return token;
    }

    void Invite(const std::string& inviterToken, int count, bool withCash) {
        const std::string code = Expect0("/v1/info", inviterToken)["user_info"]["invite_code"];
        for (int i = 0; i < count; ++i) {
            const std::string friendToken = Login("friend-" + std::to_string(++m_Friends));
            Expect0("/v1/invite/bind", friendToken, {{"code", code}});
            if (withCash) {
                PassLevels(friendToken, 1);
            }
        }
    }

    int m_Friends = 0;
};

TEST_P(WithdrawTest, EachRefusalComesFromItsRule) {
    const std::string token = RichPlayer("device-rules");

    // 1012: the amount is more than the balance.
    EXPECT_EQ(Call("/v1/withdraw/alipay", token, {{"id", "3"}})["code"], 1012);
    // 1014: this amount needs three invited friends who meet the standard; two do, one has no cash.
    Invite(token, 2, true);
    Invite(token, 1, false);
    const auto limit = Expect0("/v1/withdraw/limit", token, {{"id", "2"}});
    EXPECT_EQ(limit.dump(), R"({"complete":0,"invite_count":3,"standard_count":2})");
    EXPECT_EQ(Call("/v1/withdraw/alipay", token, {{"id", "2"}})["code"], 1014);
    EXPECT_EQ(Cash(token), 1000);

    // 1011: one withdrawal a day, whatever the amount.
    EXPECT_EQ(Expect0("/v1/withdraw/alipay", token, {{"id", "1"}})["current_cash"], 9.7);
    Advance(1);
    EXPECT_EQ(Call("/v1/withdraw/alipay", token, {{"id", "4"}})["code"], 1011);
    // 1013: a new-user amount is paid once...
    Advance(Day);
    EXPECT_EQ(Call("/v1/withdraw/alipay", token, {{"id", "1"}})["code"], 1013);
    EXPECT_EQ(Expect0("/v1/withdraw/alipay", token, {{"id", "4"}})["current_cash"], 8.7);
    // ...and only to a new user.
    const std::string late = RichPlayer("device-late");
    Advance(8 * Day);
    EXPECT_EQ(Call("/v1/withdraw/alipay", late, {{"id", "1"}})["code"], 1013);
    EXPECT_EQ(Cash(late), 1000);

    // With the third friend up to standard the task is done.
    Invite(token, 1, true);
    EXPECT_EQ(Expect0("/v1/withdraw/limit", token, {{"id", "2"}})["complete"], 1);
    EXPECT_EQ(Expect0("/v1/withdraw/alipay", token, {{"id", "2"}})["current_cash"], 6.7);

    // No payment account bound: nothing is sent out.
    const std::string unbound = Login("device-unbound");
    PassLevels(unbound, 1);
    EXPECT_EQ(Call("/v1/withdraw/alipay", unbound, {{"id", "4"}})["code"], 1015);
    EXPECT_EQ(Call("/v1/withdraw/alipay", unbound, {{"id", "99"}})["code"], 1003);
}

TEST_P(WithdrawTest, OfferDropsUsedNewUserAmounts) {
    const std::string token = RichPlayer("device-offer");
    auto ids = [&] {
        std::vector<int> list;
        const auto info = Expect0("/v1/withdraw/info", token);
        for (const auto& item : info["withdraw_list"]) {
            list.push_back(item["id"]);
        }
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    Expect0("/v1/withdraw/alipay", token, {{"id", "1"}});
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4}));
}

TEST_P(WithdrawTest, FiftyWithdrawalsInFlightPayOnce) {
    const std::string token = RichPlayer("device-burst");
    // Fifty copies of one signed request...
    const std::vector<std::string> copies(50, TestClient::Encode(m_Client->SignedForm({{"id", "4"}}, token)));
    std::vector<int> codes = PostAtOnce(m_Port, "/v1/withdraw/alipay", copies);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 1);
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](int c) { return c == 400 || c == 1011; }), 49);
    EXPECT_EQ(Cash(token), 900);

    // ...and, the next day, fifty differently signed ones (time stamps a second apart), which
    // only the once-a-day rule inside the transaction can tell apart.
    Advance(Day);
    std::vector<std::string> distinct;
    for (int i = 0; i < 50; ++i) {
        Advance(1);
        distinct.push_back(TestClient::Encode(m_Client->SignedForm({{"id", "4"}}, token)));
    }
    codes = PostAtOnce(m_Port, "/v1/withdraw/alipay", distinct);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1011), 49);
    EXPECT_EQ(Cash(token), 800);
}

TESSELLE_ON_BOTH_STORES(WithdrawTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
