/*
 * Plays the shop from two sides: players buy and redeem through the server's protocol, while an
 * operator works on the same store through a second Database object. Cards redeemed by a player
 * show up as pending orders at the desk, and what the desk issues is read back through the
 * player's history. The purchase test instead sends many signed requests at once to show that the
 * balance cannot be overspent.
 */
#include "tests/server/ServerFixture.h"

#include "server/Database.h"
#include "server/GiftCards.h"

#include <algorithm>
#include <stdexcept>

namespace Tesselle::GameServer::Testing {
namespace {

class ShopTest : public ServerFixture {
protected:
    // A player with 20.00 of cash, enough for one card.
    std::string PlayerWithCard(const std::string& device) {
        const std::string token = Login(device);
        // The levels earn the cash that the redemption below spends; Expect0 fails the test if
        // either step is refused.
        PassLevels(token, 16);
        Expect0("/v1/redeem/cash", token,
                {{"reward_id", "1"}, {"name", "Ann"}, {"email", "ann@example.com"}});
        return token;
    }

    // The operator's view of the store, beside the running server.
    template <class Work> auto AtTheDesk(Work&& work) {
        // Opened anew for each call and closed on return, so nothing of the desk stays open
        // between steps. The result of the work is handed back to the test.
        Database desk(m_Store->Location(), 1);
        return desk.Write(std::forward<Work>(work));
    }
};

TEST_P(ShopTest, FiftyPurchasesInFlightWithCashForTenBuyExactlyTenAndLeaveNothing) {
    const std::string token = Login("device-rush");
    Expect0("/v1/slot/reward", token, {{"reward", "5"}}); // 5.00: ten offers of 0.50
    std::vector<std::string> purchases;
    for (int i = 0; i < 50; ++i) {
        Advance(1); // each signed on its own second, so none is a replay of another
        purchases.push_back(TestClient::Encode(m_Client->SignedForm({{"reward_id", "1"}}, token)));
    }
    // The bodies are signed and encoded beforehand, so the threads have nothing left to do but
    // send.
    const std::vector<int> codes = PostAtOnce(m_Port, "/v1/shop/cash/buy", purchases);
    // 500 cents at 50 each pay for 10 purchases. The other 40 must all answer 1012, and as 10 + 40
    // is the full 50, there is no room for a lost request (-1) or another code.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 10);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1012), 40);
    EXPECT_EQ(Cash(token), 0);
}

TEST_P(ShopTest, AnOperatorListsThePendingCardsAndIssuesOneByHandWithTheProvidersCode) {
    const std::string token = PlayerWithCard("device-desk");
    const std::vector<GiftCardOrder> pending =
        AtTheDesk([](Connection& connection) { return GiftCards::List(connection, true); });
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].email, "ann@example.com");
    EXPECT_EQ(pending[0].valueCents, 1000);
    EXPECT_FALSE(pending[0].issued);

    const std::int64_t id = pending[0].id;
    EXPECT_EQ(AtTheDesk([&](Connection& c) { return GiftCards::Issue(c, id, "PROVIDER-0001-XYZ", Now()); }),
              "PROVIDER-0001-XYZ");
    // Issued once: the code the player may already hold is never replaced, by hand or by the delay.
    EXPECT_EQ(AtTheDesk([&](Connection& c) { return GiftCards::Issue(c, id, "", Now()); }), std::nullopt);
    // An hour passes so that issuing by delay would have its chance; the history must still show
    // the code given by hand.
    Advance(3600);
    const auto history = Expect0("/v1/redeem/cash/record", token);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["status"], 1);
    EXPECT_EQ(history[0]["key"], "PROVIDER-0001-XYZ");
    // With true the list holds only orders still waiting, with false the issued one appears as
    // well.
    EXPECT_TRUE(AtTheDesk([](Connection& c) { return GiftCards::List(c, true); }).empty());
    EXPECT_EQ(AtTheDesk([](Connection& c) { return GiftCards::List(c, false); }).size(), 1u);
}

TEST_P(ShopTest, AClaimCodeGivenByHandMustBeNewAndShort) {
    PlayerWithCard("device-first");
    PlayerWithCard("device-second");
    const std::vector<GiftCardOrder> pending =
        AtTheDesk([](Connection& c) { return GiftCards::List(c, true); });
    ASSERT_EQ(pending.size(), 2u);
    AtTheDesk([&](Connection& c) { return GiftCards::Issue(c, pending[0].id, "SAME-CODE", Now()); });
    // The code already belongs to the first order, so the second must not get it.
    EXPECT_THROW(
        AtTheDesk([&](Connection& c) { return GiftCards::Issue(c, pending[1].id, "SAME-CODE", Now()); }),
        std::invalid_argument);
    // A code of 65 characters is refused as too long.
    EXPECT_THROW(AtTheDesk([&](Connection& c) {
                     return GiftCards::Issue(c, pending[1].id, std::string(65, 'A'), Now());
                 }),
                 std::invalid_argument);
    // Of two orders one was issued; the two refused attempts must leave the other pending.
    EXPECT_EQ(AtTheDesk([](Connection& c) { return GiftCards::List(c, true); }).size(), 1u);
}

TESSELLE_ON_BOTH_STORES(ShopTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
