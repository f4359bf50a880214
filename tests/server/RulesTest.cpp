#include "server/Energy.h"
#include "server/FormFields.h"
#include "server/LevelTable.h"
#include "server/Money.h"
#include "server/RedPocketSchedule.h"
#include "server/ServerConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace Tesselle::GameServer {
namespace {

// Milestones at levels 1, 3, 6 and 10 paying 5, 2, 3 and 4; the economy stops at 50.
LevelTable Table() {
    return LevelTable({{1, 5.0f, 0}, {3, 2.0f, 0}, {6, 3.0f, 0}, {10, 4.0f, 50.0f}});
}

TEST(LevelTableTest, CurrentRecordAsTheGamePicksIt) {
    const LevelTable table = Table();
    const struct {
        int level;
        Cents cash;
        int milestone;
        Cents share;
    } cases[] = {
        {0, 0, 1, 500}, // a new player: the first record, its whole reward per slot win
        {0, 10, 3, 20}, // cash but no level: the first record is skipped
        {1, 1000, 3, 20},   {2, 1000, 3, 20},   {3, 1000, 6, 30}, // the level-3 record is not above 3
        {5, 1000, 6, 30},   {6, 1000, 10, 40},  {9, 1000, 10, 40},
        {10, 1000, 10, 40}, {99, 1000, 10, 40}, // past the table: the last record
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.MilestoneLevel(table.CurrentIndex(c.level, c.cash)), c.milestone) << c.level;
        EXPECT_EQ(table.SlotShare(c.level, c.cash), c.share) << c.level;
    }
}

TEST(LevelTableTest, PassRewardsLessSlotAdvancesBonusAndCap) {
    const LevelTable table = Table();
    const Cents bonus = 500;
    const struct {
        int completed;
        Cents cash;
        int slotWins;
        Cents reward;
    } cases[] = {
        {0, 0, 0, 1000},   // level 1, new player: 5 + the bonus
        {0, 500, 0, 500},  // level 1 after a first slot win: no bonus
        {0, 500, 2, 460},  // ...less two wins of 0.2 paid toward the level-3 record
        {1, 1000, 0, 0},   // level 2 is between milestones
        {2, 1000, 0, 200}, // level 3
        {2, 1000, 5, 100}, // level 3 after five wins of 0.2
        {5, 1000, 3, 210}, // level 6: 3 - 3 * 0.3
        {9, 4990, 0, 10},  // level 10: 4, but the cap leaves 0.1
        {9, 5000, 0, 0},   // at the cap
        {10, 1000, 0, 0},  // past the table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.PassReward(c.completed, c.cash, c.slotWins, bonus), c.reward)
            << c.completed << " " << c.cash << " " << c.slotWins;
    }
    EXPECT_EQ(table.NextMilestone(3), 6);
    EXPECT_EQ(table.LastMilestone(5), 3);
    EXPECT_EQ(table.NextMilestone(10), 0);
    EXPECT_EQ(table.LastMilestone(0), 0);
}

TEST(LevelTableTest, RejectsTablesTheGameCannotUse) {
    const std::vector<std::vector<LevelConfig>> bad = {
        {},                                // empty
        {{2, 1.0f, 10.0f}},                // not starting at level 1
        {{1, 1.0f, 0}, {1, 1.0f, 10.0f}},  // not ascending
        {{1, 1.0f, 0}, {3, 1.05f, 10.0f}}, // a tenth of 1.05 is no whole cent
        {{1, -1.0f, 10.0f}},               // negative
        {{1, 1.0f, 0}},                    // no cap on the last record
        {{1, std::numeric_limits<float>::quiet_NaN(), 10.0f}},
    };
    for (const auto& configs : bad) {
        EXPECT_THROW(LevelTable{configs}, std::invalid_argument) << configs.size();
    }
}

TEST(EnergyTest, RecoversStepByStepFromTheClock) {
    const Energy energy(EnergyRules{600, 5, 3, 1, 10});
    // Spending at full starts a step that ends 600 s later.
    EnergyState state = energy.AfterChange({4, 0}, 1000);
    EXPECT_EQ(state.cdEnd, 1600);
    EXPECT_EQ(energy.Settle(state, 1599).sp, 4);
    EXPECT_EQ(energy.Settle(state, 1600).sp, 5);
    EXPECT_EQ(energy.Settle(state, 1600).cdEnd, 0);
    // From 3, each step adds one and the next starts where the last ended.
    state = energy.Settle({3, 1600}, 2199);
    EXPECT_EQ(state.sp, 4);
    EXPECT_EQ(state.cdEnd, 2200);
    state = energy.Settle({3, 1600}, 2200);
    EXPECT_EQ(state.sp, 5);
    EXPECT_EQ(state.cdEnd, 0);
    // A running step keeps its end when points are spent again.
    EXPECT_EQ(energy.AfterChange({2, 1600}, 1100).cdEnd, 1600);
    // A refill above full ends recovery at once; energy is not capped.
    EXPECT_EQ(energy.AfterChange({6, 1600}, 1100).cdEnd, 0);
    EXPECT_EQ(energy.Settle({6, 1600}, 99999).sp, 6);
    // An end time long past is settled in one go, never beyond full.
    EXPECT_EQ(energy.Settle({0, 1600}, 1'000'000).sp, 5);
    const Protocol::CrushInfo info = energy.Info({2, 1600});
    EXPECT_TRUE(info.sp_is_cd);
    EXPECT_EQ(info.config.sp_add_count, 3);
}

TEST(RedPocketScheduleTest, DayOfABalance) {
    // daily_reward_max 10, 5, 5: cumulative targets 10, 15, 20, then 5 more a day.
    const RedPocketSchedule schedule(
        {{1, 10.0f, 0.3f, 0.8f, 3, 0, 0}, {2, 5.0f, 0.2f, 0.5f, 4, 0, 0}, {3, 5.0f, 0.1f, 0.3f, 5, 0, 0}});
    const struct {
        Cents cash;
        int interval;
    } cases[] = {{0, 3}, {999, 3}, {1000, 4}, {1200, 4}, {1500, 5}, {4000, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(schedule.DayFor(c.cash).packInterval, c.interval) << c.cash;
    }
    EXPECT_THROW(RedPocketSchedule({}), std::invalid_argument);
    EXPECT_THROW(RedPocketSchedule({{1, 1.0f, 0.5f, 0.3f, 1, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(RedPocketSchedule({{1, 0.0f, 0.0f, 0.0f, 1, 0, 0}}), std::invalid_argument);
}

TEST(MoneyTest, ClientAmountsAreFiniteAndBounded) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0", true},           {"0.3", true},    {"6.6", true},    {"1000000", true},
                 {"1000000.01", false}, {"-0.01", false}, {"nan", false},   {"NAN", false},
                 {"inf", false},        {"-inf", false},  {"1e400", false}, {"", false},
                 {" 1", false},         {"1 ", false},    {"0x10", false},  {"1,5", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Money::ParseClientAmount(c.text).has_value(), c.accepted) << c.text;
    }
    EXPECT_EQ(Money::ExactCents(0.3), 30);
    EXPECT_EQ(Money::ExactCents(static_cast<double>(6.6f)), 660); // float noise is no cent
    EXPECT_EQ(Money::ExactCents(0.305), std::nullopt);
    EXPECT_EQ(Money::FromConfig(0.3f, "x"), 30);
    EXPECT_THROW(Money::FromConfig(0.001f, "x"), std::invalid_argument);
    EXPECT_EQ(Money::ToFloat(30), 0.3f);
    EXPECT_EQ(Money::ToFloat(1234567), 12345.67f);
}

TEST(FormFieldsTest, ParsesSortsAndChecksFields) {
    const auto fields = FormFields::Parse("z=1&name=%E5%BC%A0%E4%B8%89+%26&a=&reward=0.5&n=-3");
    ASSERT_TRUE(fields);
    std::string order;
    for (const auto& [name, value] : fields->All()) {
        order += name + ",";
    }
    EXPECT_EQ(order, "a,n,name,reward,z,");
    EXPECT_EQ(fields->Text("name", 100), "张三 &");
    EXPECT_EQ(fields->Text("a", 100), "");
    EXPECT_EQ(fields->Int("n"), -3);
    EXPECT_EQ(fields->Amount("reward"), 0.5);
    EXPECT_THROW(fields->Int("reward"), std::runtime_error);
    EXPECT_THROW(fields->Int("missing"), std::runtime_error);
    EXPECT_THROW(fields->Text("name", 3), std::runtime_error);
    EXPECT_THROW(fields->Amount("n"), std::runtime_error);
    EXPECT_FALSE(FormFields::Parse("a=1&a=2"));
    for (const char* bad : {"%C3%28", "%ED%A0%80", "%C0%AF", "%F4%90%80%80", "%E5%BC"}) {
        EXPECT_THROW(FormFields::Parse(std::string("x=") + bad)->Text("x", 10), std::runtime_error) << bad;
    }
}

TEST(ServerConfigTest, DefaultsLoadAndOverridesMergeKeyByKey) {
    const ServerConfig defaults = ServerConfig::Defaults();
    EXPECT_TRUE(defaults.AcceptsPackage("com.tesselle.game"));
    EXPECT_TRUE(defaults.File().secret.empty()); // no key is built in
    EXPECT_EQ(defaults.File().request.max_body_bytes, 65536);
    EXPECT_EQ(defaults.File().request.time_window_seconds, 300);
    EXPECT_EQ(defaults.GiftCardMinBalance(), 2000);
    EXPECT_EQ(defaults.Levels().Cap(), 10000);

    const ServerConfig changed =
        ServerConfig::WithOverrides(nlohmann::ordered_json::parse(R"({"energy": {"sp_full_count": 9}})"));
    EXPECT_EQ(changed.File().energy.sp_full_count, 9);
    EXPECT_EQ(changed.File().energy.sp_cd_duration, 600); // its neighbours keep their defaults

    const char* bad[] = {
        R"({"package_names": []})",
        R"({"energy": {"sp_cd_duration": 0}})",
        R"({"energy": {"sp_full_count": "five"}})",
        R"({"shop": [{"id": 1, "type": 1, "price": 0.5, "count": 1}, {"id": 1, "type": 2, "price": 1, "count": 1}]})",
        R"({"shop": [{"id": 1, "type": 4, "price": 0.5, "count": 1}]})",
        R"({"withdraw": {"items": [{"id": 1, "amount": 0.001, "type": 0, "limit": 0}]}})",
        R"({"level_rewards": [{"complete_level": 2, "pre_cash_add": 1, "cash_total": 5}]})",
        R"({"red_pockets": {"first_pocket_min": 7.0, "first_pocket_max": 6.0}})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        try {
            ServerConfig::WithOverrides(nlohmann::ordered_json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind("config: ", 0), 0u) << error.what();
        }
    }
}

// The game pays and shows level rewards from its own copy of the table; a copy that drifts
// shows players amounts the server does not pay.
TEST(ServerConfigTest, GamesLevelTableIsTheServersDefault) {
    std::ifstream asset(std::filesystem::path(TESSELLE_SOURCE_DIR) /
                        "assets/AddressAssets/Slot/UpgradeLevelConfig.asset");
    ASSERT_TRUE(asset) << "the game's level reward table is missing";
    const auto document = nlohmann::ordered_json::parse(asset);
    const auto game = Engine::Json::FromJson<std::vector<LevelConfig>>(document.at("Configs"));
    const ServerConfig server = ServerConfig::Defaults();
    EXPECT_EQ(Engine::Json::ToJsonValue<nlohmann::ordered_json>(game),
              Engine::Json::ToJsonValue<nlohmann::ordered_json>(server.File().level_rewards));
}

} // namespace
} // namespace Tesselle::GameServer
