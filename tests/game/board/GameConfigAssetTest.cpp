/*
 * Loads the shipped board configuration through the asset system and checks that its data meets
 * the conditions the draw depends on. SetUp runs a virtual-clock loop until the load completes and
 * hands the result to both tests through the fixture. One test matches colours with sprites; the
 * other works out the extremes of the limits, then makes seeded draws with the same config.
 */
#include "game/board/CleanBlockConfig.h"
#include "game/board/GameRandom.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Tesselle::UI::Game {
namespace {

// The board configuration the game ships: five colours whose counts always add up to the
// 100 cells and whose limits reach the spread the draw insists on.
class GameConfigAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Task<std::shared_ptr<const CleanBlockConfig>> load =
            loop.Service<Engine::AssetSystem>().LoadAsync<CleanBlockConfig>(
                "Assets/AddressAssets/Game/GameConfig.asset");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // the config without a check of their own.
        ASSERT_TRUE(loop.RunUntil([&] { return load.IsCompleted(); }, 10));
        config = load.GetResult();
        ASSERT_NE(config, nullptr);
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    std::shared_ptr<const CleanBlockConfig> config;
};

TEST_F(GameConfigAssetTest, FiveColoursEachWithItsSpriteAndBurstColour) {
    ASSERT_EQ(config->ImageNames.size(), 5u);
    EXPECT_EQ(config->TotalCount, 100);
    EXPECT_EQ(config->ParticalColorList.size(), 5u);
    // At least five images must exist beyond one for each colour name.
    EXPECT_GE(config->BlockImages.size(), config->ImageNames.size() + 5);
    for (const std::string& name : config->ImageNames) {
        ASSERT_NE(config->GetSprite(name), nullptr) << name;
        EXPECT_EQ(config->GetSprite(name)->name, name) << "each colour shows its own block";
    }
    EXPECT_EQ(config->GetSprite("no such colour"), nullptr);
}

TEST_F(GameConfigAssetTest, EveryDrawLeavesTheLastColourAPositiveShareOfTheHundred) {
    int largestDrawn = 0;
    int smallestDrawn = 0;
    for (std::size_t k = 0; k + 1 < config->ImageNames.size(); ++k) {
        ASSERT_NE(config->LimitCountMinList[k], -1);
        ASSERT_LT(config->LimitCountMinList[k], config->LimitCountMaxList[k]);
        smallestDrawn += config->LimitCountMinList[k];
        // The upper limit is exclusive, so the largest possible draw is one below it.
        largestDrawn += config->LimitCountMaxList[k] - 1;
    }
    EXPECT_EQ(config->LimitCountMinList.back(), -1) << "the last colour takes the rest";
    // The largest draws leave the last colour its smallest share and the smallest draws its
    // largest, so these two checks bound every board.
    EXPECT_GT(config->TotalCount - largestDrawn, 0);
    EXPECT_LT(config->TotalCount - smallestDrawn, 50) << "the last colour fits above the lower half";

    GameRandom& random = loop.Service<GameRandom>();
    random.Seed(99);
    for (int board = 0; board < 200; ++board) {
        const std::vector<int> counts = config->MakeLimitCountList(random);
        ASSERT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 100);
        ASSERT_GE(CleanBlockConfig::Spread(counts), CleanBlockConfig::MinSpread);
    }
}

} // namespace
} // namespace Tesselle::UI::Game
