#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "game/board/BoardGravity.h"
#include "game/board/CleanBlockConfig.h"
#include "game/board/GameRandom.h"
#include "game/board/GroupSearch.h"
#include "game/board/RemovalOrder.h"
#include "game/board/ScoreRules.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tesselle::UI::Game;

// A full board's colours, owning the names its view points into.
struct FullBoard {
    std::vector<std::string> names;
    BoardColours colours{};
};

// Seeded boards drawn from the game's own configuration, so group sizes are the game's.
std::vector<FullBoard> DrawBoards(int count) {
    Engine::MainLoop loop(Engine::ClockKind::Virtual);
    Engine::AssetSystem& assets = loop.Service<Engine::AssetSystem>();
    assets.SetRoot(TESSELLE_SOURCE_DIR "/assets");
    auto load = assets.LoadAsync<CleanBlockConfig>("Assets/AddressAssets/Game/GameConfig.asset");
    if (!loop.RunUntil([&] { return load.IsCompleted(); }, 10))
        throw std::runtime_error("the board configuration did not load");
    const std::shared_ptr<const CleanBlockConfig> config = load.GetResult();
    if (!config)
        throw std::runtime_error("no board configuration");
    GameRandom& random = loop.Service<GameRandom>();
    random.Seed(1234);
    std::vector<FullBoard> boards(static_cast<std::size_t>(count));
    for (FullBoard& board : boards) {
        board.names = config->MakeItems(BoardGrid::ColumnCount, BoardGrid::RowCount, random);
        for (int index = 0; index < BoardGrid::CellCount; ++index)
            board.colours[index] = board.names[index];
    }
    return boards;
}

// The hint's search over a full board: every removable group.
void CheckHintFullBoard(benchmark::State& state) {
    const std::vector<FullBoard> boards = DrawBoards(64);
    std::size_t next = 0;
    for (auto _ : state) {
        auto groups = GroupSearch::FindGroups(boards[next].colours);
        benchmark::DoNotOptimize(groups);
        next = (next + 1) % boards.size();
    }
}
BENCHMARK(CheckHintFullBoard)->Unit(benchmark::kMicrosecond);

// Everything a tap on a full board decides, without its waits: the group, its order and
// scores, the emptied cells, the falls and shifts, the groups left and the end test.
void TapResolutionBookkeeping(benchmark::State& state) {
    const std::vector<FullBoard> boards = DrawBoards(64);
    std::vector<int> taps;
    for (const FullBoard& board : boards)
        taps.push_back(GroupSearch::FindGroups(board.colours).front().front());
    std::size_t next = 0;
    for (auto _ : state) {
        BoardColours colours = boards[next].colours;
        std::vector<int> group;
        GroupSearch::FindNearSame(colours, taps[next], group);
        RemovalOrder::Sort(group);
        int score = 0;
        for (std::size_t position = 0; position < group.size(); ++position) {
            score += ScoreRules::BlockScore(static_cast<int>(position));
            colours[group[position]] = {};
        }
        BoardGravity::Occupancy cells{};
        for (int index = 0; index < BoardGrid::CellCount; ++index)
            cells[index] = !colours[index].empty();
        for (const BlockMove& move : BoardGravity::Settle(cells)) {
            colours[move.To] = colours[move.From];
            colours[move.From] = {};
        }
        const bool ended = GroupSearch::FindGroups(colours).empty();
        benchmark::DoNotOptimize(score);
        benchmark::DoNotOptimize(ended);
        next = (next + 1) % boards.size();
    }
}
BENCHMARK(TapResolutionBookkeeping)->Unit(benchmark::kMicrosecond);

} // namespace
