#include "tests/server/ServerFixture.h"

namespace Tesselle::GameServer::Testing {
namespace {

// The default tables: level 1 pays 5 + 5, the milestones at 3 and 5 pay 2 each, so a slot cash
// win after level 1 is 0.2.
using EconomyTest = ServerFixture;

TEST_P(EconomyTest, SlotRewardsArePaidOnlyAsTheTableSays) {
    const std::string token = Login("device-slot");
    PassLevels(token, 1);
    ASSERT_EQ(Cash(token), 1000);
    const struct {
        const char* reward;
        int code;
    } refused[] = {
        {"nan", 1002},
        {"inf", 1002},
        {"-0.2", 1002},
        {"1e300", 1002},
        {"0x1p3", 1002},
        {"", 1002},
        {"0.2abc", 1002},
        {"0.5", 1016},
        {"0.19", 1016},
        {"0.201", 1016},
        {"100", 1016}, // jackpots are off
                       // by default
        {"0", 1016},
    };
    for (const auto& c : refused) {
        const auto reply = Call("/v1/slot/reward", token, {{"reward", c.reward}});
        EXPECT_EQ(reply["code"], c.code) << c.reward;
        EXPECT_TRUE(reply["data"].is_null()) << c.reward;
    }
    EXPECT_EQ(Cash(token), 1000);

    // The game's float text of 0.2 may carry float noise; it is still 0.2.
    for (const char* text : {"0.2", "0.200000003", "0.2", "0.2", "0.2"}) {
        Advance(1);
        EXPECT_EQ(Expect0("/v1/slot/reward", token, {{"reward", text}})["cash_reward"], 0.2);
    }
    EXPECT_EQ(Cash(token), 1100);
    // Five cash wins toward one milestone, then no more.
    Advance(1);
    EXPECT_EQ(Call("/v1/slot/reward", token, {{"reward", "0.2"}})["code"], 1016);
    // The wins were an advance: level 2 pays nothing (between milestones), level 3 pays 2 - 5 * 0.2.
    PassLevels(token, 1);
    EXPECT_EQ(Cash(token), 1100);
    Advance(10);
    EXPECT_EQ(Expect0("/v1/game/pass", token, {{"type", "0"}})["cash_reward"], 1.0);
    // A new milestone, a new allowance.
    EXPECT_EQ(Expect0("/v1/slot/reward", token, {{"reward", "0.2"}})["current_cash"], 12.2);
}

TEST_P(EconomyTest, NewPlayersSlotWinIsTheWholeFirstReward) {
    const std::string token = Login("device-first-slot");
    EXPECT_EQ(Call("/v1/slot/reward", token, {{"reward", "0.5"}})["code"], 1016);
    EXPECT_EQ(Expect0("/v1/slot/reward", token, {{"reward", "5"}})["current_cash"], 5.0);
    // Not new any more (cash above 0): level 1 pays its reward alone, no bonus.
    Advance(10);
    EXPECT_EQ(Expect0("/v1/game/pass", token, {{"type", "0"}})["current_cash"], 10.0);
}

TEST_P(EconomyTest, JackpotsFollowTheirDailyAllowance) {
    StartServer(nlohmann::ordered_json::parse(R"({"slot": {"jackpots_per_day": 1, "jackpot_value": 20.0}})"));
    const std::string token = Login("device-jackpot");
    EXPECT_EQ(Expect0("/v1/slot/reward", token, {{"reward", "20"}})["current_cash"], 20.0);
    Advance(1);
    EXPECT_EQ(Call("/v1/slot/reward", token, {{"reward", "20"}})["code"], 1016);
    Advance(Day);
    EXPECT_EQ(Expect0("/v1/slot/reward", token, {{"reward", "20"}})["current_cash"], 40.0);
}

TEST_P(EconomyTest, PassesArePacedAndStopAtTheCashCap) {
    StartServer(nlohmann::ordered_json::parse(R"({
        "level_rewards": [{"complete_level": 1, "pre_cash_add": 5.0},
                          {"complete_level": 2, "pre_cash_add": 10.0, "cash_total": 15.0}]})"));
    const std::string token = Login("device-pace");
    PassLevels(token, 1);
    Advance(1);
    EXPECT_EQ(Call("/v1/game/pass", token, {{"type", "0"}})["code"], 1016);
    EXPECT_EQ(Call("/v1/game/pass", token, {{"type", "7"}})["code"], 1002);
    // Level 2 would pay 10; the cap leaves room for 5.
    Advance(10);
    const auto pass = Expect0("/v1/game/pass", token, {{"type", "0"}});
    EXPECT_EQ(pass["cash_reward"], 5.0);
    EXPECT_EQ(pass["current_cash"], 15.0);
    // Past the table the level still counts, and nothing is paid.
    Advance(10);
    const auto beyond = Expect0("/v1/game/pass", token, {{"type", "0"}});
    EXPECT_EQ(beyond["level"], 3);
    EXPECT_EQ(beyond["cash_reward"], 0.0);
    EXPECT_EQ(beyond["next_level"], 0);
    EXPECT_EQ(beyond["last_level"], 2);
    EXPECT_EQ(Call("/v1/slot/reward", token, {{"reward", "1"}})["code"], 1016);
}

TEST_P(EconomyTest, ShopPurchaseWithTooLittleCashChangesNothing) {
    const std::string token = Login("device-poor");
    Expect0("/v1/slot/reward", token, {{"reward", "5"}}); // 5.0 of cash
    for (int i = 0; i < 4; ++i) {
        Advance(1);
        Expect0("/v1/shop/cash/buy", token, {{"reward_id", "4"}}); // 1.2 each
    }
    EXPECT_EQ(Cash(token), 20);
    Advance(1);
    const auto refused = Call("/v1/shop/cash/buy", token, {{"reward_id", "1"}}); // 0.5
    EXPECT_EQ(refused["code"], 1012);
    EXPECT_TRUE(refused["data"].is_null()); // the game grants props only from data
    EXPECT_EQ(Cash(token), 20);
    EXPECT_EQ(Call("/v1/shop/cash/buy", token, {{"reward_id", "42"}})["code"], 1003);
    EXPECT_EQ(Call("/v1/shop/cash/buy", token, {{"reward_id", "one"}})["code"], 1002);
}

TEST_P(EconomyTest, GiftCardsNeedTwentyAndAreIssuedLater) {
    const std::string token = Login("device-card");
    PassLevels(token, 1); // 10
    const Fields order = {{"reward_id", "1"}, {"name", "Ann"}, {"email", "ann@example.com"}};
    EXPECT_EQ(Call("/v1/redeem/cash", token, order)["code"], 1012);
    EXPECT_TRUE(Expect0("/v1/redeem/cash/record", token).empty());
    PassLevels(token, 15); // the milestones at 3, 5, 8, 12 and 16 pay 2 each: 20
    ASSERT_EQ(Cash(token), 2000);
    for (const Fields& bad : {Fields{{"reward_id", "1"}, {"name", ""}, {"email", "ann@example.com"}},
                              Fields{{"reward_id", "1"}, {"name", "Ann"}, {"email", "ann.example.com"}},
                              Fields{{"reward_id", "1"}, {"name", "Ann"}, {"email", "ann@"}}}) {
        EXPECT_EQ(Call("/v1/redeem/cash", token, bad)["code"], 1002);
    }
    EXPECT_EQ(Call("/v1/redeem/cash", token, {{"reward_id", "9"}, {"name", "Ann"}, {"email", "a@b"}})["code"],
              1003);
    EXPECT_EQ(Expect0("/v1/redeem/cash", token, order)["current_cash"], 0.0);
    Advance(59);
    EXPECT_EQ(Expect0("/v1/redeem/cash/record", token)[0]["status"], 0);
    Advance(1);
    const auto issued = Expect0("/v1/redeem/cash/record", token)[0];
    EXPECT_EQ(issued["status"], 1);
    EXPECT_EQ(issued["value"], 10.0);
    const std::string code = issued["key"];
    ASSERT_EQ(code.size(), 19u);
    for (std::size_t i = 0; i < code.size(); ++i) {
        EXPECT_TRUE(i % 5 == 4
                        ? code[i] == '-'
                        : std::string("ABCDEFGHJKMNPQRSTUVWXYZ23456789").find(code[i]) != std::string::npos)
            << code;
    }
    // Cards of other countries are not offered.
    EXPECT_TRUE(Expect0("/v1/redeem/cash/list", token, {{"country", "FR"}}).empty());
    EXPECT_EQ(Expect0("/v1/redeem/cash/list", token, {{"country", "us"}}).size(), 1u);
}

TEST_P(EconomyTest, EnergyIsSpentRecoveredAndRefilledByTheClock) {
    const std::string token = Login("device-energy");
    for (int sp = 4; sp >= 0; --sp) {
        Advance(1);
        EXPECT_EQ(Expect0("/v1/game/play", token)["sp"], sp);
    }
    const std::int64_t firstStepEnds = Now() - 4 + 600;
    Advance(1);
    EXPECT_EQ(Call("/v1/game/play", token)["code"], 1009);
    auto energy = Expect0("/v1/info", token)["crush_info"];
    EXPECT_EQ(energy["sp_cd_end_time"], firstStepEnds);
    // Two steps later: two points back, the third step running.
    Advance(firstStepEnds + 600 - Now());
    energy = Expect0("/v1/info", token)["crush_info"];
    EXPECT_EQ(energy["sp"], 2);
    EXPECT_EQ(energy["sp_is_cd"], true);
    EXPECT_EQ(energy["sp_cd_end_time"], firstStepEnds + 1200);
    // A long absence fills the meter and no more.
    Advance(Day);
    energy = Expect0("/v1/info", token)["crush_info"];
    EXPECT_EQ(energy["sp"], 5);
    EXPECT_EQ(energy["sp_is_cd"], false);
    EXPECT_EQ(energy["sp_cd_end_time"], 0);
    // A rewarded refill may go above full, as in the game, and is limited per day.
    const auto refill = Expect0("/v1/game/sp/add", token);
    EXPECT_EQ(refill["add_sp"], 3);
    EXPECT_EQ(refill["crush_info"]["sp"], 8);
    StartServer(nlohmann::ordered_json::parse(R"({"energy": {"sp_add_per_day": 1}})"));
    Advance(1);
    EXPECT_EQ(Call("/v1/game/sp/add", token)["code"], 1016);
    Advance(Day);
    EXPECT_EQ(Expect0("/v1/game/sp/add", token)["crush_info"]["sp"], 11);
}

TEST_P(EconomyTest, RedPocketsFollowTheScheduleAndDoubleOnce) {
    StartServer(nlohmann::ordered_json::parse(R"({"red_pockets": {"days": [
        {"day": 1, "daily_reward_max": 20.0, "reward_min": 0.3, "reward_max": 0.8, "pack_interval": 3},
        {"day": 2, "daily_reward_max": 5.0, "reward_min": 0.05, "reward_max": 0.2, "pack_interval": 1}]}})"));
    const std::string token = Login("device-pocket");
    // A new player's first pocket: 6.6 to 6.9, paid in whole cents, never more than shown.
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "6.5"}, {"source", "0"}})["code"], 1016);
    const auto pocket = Expect0("/v1/reward/submit", token, {{"reward", "6.789"}, {"source", "0"}});
    EXPECT_EQ(pocket["cash_reward"], 6.78);
    // The next level pocket waits pack_interval (3) levels.
    Advance(1);
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "0.5"}, {"source", "0"}})["code"], 1016);
    // Doubling pays the pocket once more, once.
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "6.5"}, {"source", "2"}})["code"], 1016);
    EXPECT_EQ(Expect0("/v1/reward/submit", token, {{"reward", "6.78"}, {"source", "2"}})["current_cash"],
              13.56);
    Advance(1);
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "6.78"}, {"source", "2"}})["code"], 1016);
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "0.5"}, {"source", "1"}})["code"], 1002);

    // Levels 1 (5, no bonus: the player has cash) and 3 (2) bring 20.56: the second day of the
    // schedule, whose allowance of 5 today's 13.56 already passes.
    PassLevels(token, 3);
    ASSERT_EQ(Cash(token), 2056);
    const auto late = Call("/v1/reward/submit", token, {{"reward", "0.1"}, {"source", "0"}});
    EXPECT_EQ(late["code"], 1016);
    EXPECT_EQ(late["msg"], "today's red pockets are used up");
    Advance(Day);
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "0.3"}, {"source", "0"}})["code"], 1016);
    EXPECT_EQ(Expect0("/v1/reward/submit", token, {{"reward", "0.1"}, {"source", "0"}})["cash_reward"], 0.1);
    // Too old to double by now.
    Advance(601);
    EXPECT_EQ(Call("/v1/reward/submit", token, {{"reward", "0.1"}, {"source", "2"}})["code"], 1016);
    EXPECT_EQ(Expect0("/v1/reward/rules", token).size(), 2u);
}

TESSELLE_ON_BOTH_STORES(EconomyTest);

} // namespace
} // namespace Tesselle::GameServer::Testing
