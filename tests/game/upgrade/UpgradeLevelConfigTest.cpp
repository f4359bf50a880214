/*
 * Checks the upgrade reward table: what it refuses, how it is parsed and loaded, and which record
 * comes next for a player. The lookup rests on records that start at level 1 and strictly ascend,
 * so validation comes first, and parsing applies it as well. The last tests load assets through a
 * headless loop and compare the game's table with the server's default config record by record.
 */
#include "game/upgrade/UpgradeLevelConfig.h"

#include "engine/core/MainLoop.h"
#include "game/upgrade/UpgradeLevelConfigLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Tesselle::Upgrade {
namespace {

// The amounts are filler: the tests that use these tables look at levels only.
UpgradeLevelConfig TableAt(std::initializer_list<int> levels) {
    UpgradeLevelConfig table;
    for (int level : levels)
        table.Configs.push_back({level, static_cast<float>(level), 0});
    return table;
}

TEST(UpgradeLevelConfigTest, RefusesTablesTheLookupsCannotUse) {
    struct Case {
        const char* what;
        UpgradeLevelConfig table;
    };
    const Case refused[] = {
        {"empty", TableAt({})},
        {"not starting at level 1", TableAt({2, 3})},
        {"a level twice", TableAt({1, 3, 3, 6})},
        {"descending", TableAt({1, 6, 3})},
    };
    for (const Case& c : refused)
        EXPECT_THROW(c.table.Validate(), std::invalid_argument) << c.what;
    EXPECT_NO_THROW(TableAt({1}).Validate());
    EXPECT_NO_THROW(TableAt({1, 3, 6}).Validate());
}

TEST(UpgradeLevelConfigTest, ParseReadsTheAssetFormAndChecksIt) {
    // The first record leaves out cash_total, which parsing accepts.
    const UpgradeLevelConfig table = UpgradeLevelConfig::Parse(
        R"({"Configs":[{"complete_level":1,"pre_cash_add":5.0},{"complete_level":3,"pre_cash_add":2.5,"cash_total":40}]})");
    ASSERT_EQ(table.Configs.size(), 2u);
    EXPECT_EQ(table.Configs[1].complete_level, 3);
    EXPECT_FLOAT_EQ(table.Configs[1].pre_cash_add, 2.5f);
    EXPECT_FLOAT_EQ(table.Configs[1].cash_total, 40.f);
    EXPECT_THROW(UpgradeLevelConfig::Parse(R"({"Configs":[]})"), std::invalid_argument);
    // A level of the wrong type fails in the JSON library, so the exception differs from the one
    // for a table that breaks the rules.
    EXPECT_THROW(UpgradeLevelConfig::Parse(R"({"Configs":[{"complete_level":"one"}]})"),
                 nlohmann::json::exception);
}

// The record slot cash wins advance, for (passed levels, cash) on a table at 1, 3 and 6.
TEST(UpgradeLevelConfigTest, CurrentRecordSkipsTheFirstMilestoneOnceAnythingWasPaid) {
    const UpgradeLevelConfig table = TableAt({1, 3, 6});
    struct Case {
        int completeLevel;
        float cash;
        int expected; // 0: past the last milestone
    };
    // The pick is the first record above the passed level: 2 gives 3, 5 gives 6, and 6 finds none.
    // Only a player with no passes and no cash gets record 1; with 0 passes and 0.5 cash it is
    // skipped, and 3 comes next.
    const Case cases[] = {
        {0, 0, 1},                          // a new player
        {0, 0.5f, 3},                       // cash from elsewhere: no longer new
        {1, 0, 3},    {2, 7, 3}, {3, 7, 6}, // the level-3 record is not above 3
        {5, 7, 6},    {6, 7, 0}, {7, 7, 0},
    };
    for (const Case& c : cases) {
        const LevelConfig* record = table.CurrentRecordFor(c.completeLevel, c.cash);
        // Null stands for no record left and is compared as 0, which no valid table has as a
        // level.
        EXPECT_EQ(record ? record->complete_level : 0, c.expected)
            << "passed " << c.completeLevel << ", cash " << c.cash;
    }
}

// The game and its reference server must agree on what every pass and slot win is worth.
TEST(UpgradeLevelConfigTest, TheShippedTableIsValidAndMatchesTheServers) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::Task<std::shared_ptr<const UpgradeLevelConfig>> load =
        UpgradeLevelConfigLoader::LoadAsync("Slot/UpgradeLevelConfig.asset");
    // The load needs frames to finish, so the loop runs until it is done; 600 frames bound the
    // wait if it never is.
    ASSERT_TRUE(loop.RunUntil([&load] { return load.IsCompleted(); }, 600));
    const std::shared_ptr<const UpgradeLevelConfig> table = load.GetResult();
    ASSERT_GT(table->Configs.size(), 1u);
    EXPECT_GT(table->Configs.back().cash_total, 0.f);

    std::ifstream serverConfig(std::filesystem::path(TESSELLE_SOURCE_DIR) / "server/config/default.json");
    ASSERT_TRUE(serverConfig) << "the server's default config is missing";
    const nlohmann::json server = nlohmann::json::parse(serverConfig);
    const auto serverTable = Engine::Json::FromJson<std::vector<LevelConfig>>(server.at("level_rewards"));
    // Must be fatal, because the loop below indexes both tables with one counter.
    ASSERT_EQ(serverTable.size(), table->Configs.size());
    for (std::size_t i = 0; i < serverTable.size(); ++i) {
        EXPECT_EQ(table->Configs[i].complete_level, serverTable[i].complete_level) << "record " << i;
        // Both sides are floats read from text, so the same number in the two files compares equal
        // without a tolerance.
        EXPECT_EQ(table->Configs[i].pre_cash_add, serverTable[i].pre_cash_add) << "record " << i;
        EXPECT_EQ(table->Configs[i].cash_total, serverTable[i].cash_total) << "record " << i;
    }
}

TEST(UpgradeLevelConfigTest, AMissingAssetFailsTheLoad) {
    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    auto load = UpgradeLevelConfigLoader::LoadAsync("Slot/NoSuchTable.asset");
    ASSERT_TRUE(loop.RunUntil([&load] { return load.IsCompleted(); }, 600));
    // A failed load also completes; the error comes out only when the result is read.
    EXPECT_THROW(load.GetResult(), std::runtime_error);
}

} // namespace
} // namespace Tesselle::Upgrade
