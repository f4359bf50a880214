#pragma once

#include "engine/core/Color.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Sprite.h"
#include "game/board/RandomSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tesselle::UI::Game {

// The board configuration ("Game/GameConfig.asset"): the colours, how many blocks of each a
// board gets, and the colour of each one's burst.
class CleanBlockConfig {
public:
    // Boards whose per-colour counts spread less than this around 20 are drawn again: the game
    // wants uneven boards, where some colours form big groups.
    static constexpr int MinSpread = 260;
    // Bounds the redraws, so limits that can never reach MinSpread fail loudly instead of hanging.
    static constexpr int MaxCountDraws = 100000;

    std::vector<std::string> ImageNames;
    // The sprite of colour k at position k + 5; the first five are not the board's.
    std::vector<std::shared_ptr<const Engine::Sprite>> BlockImages;
    // The number of blocks the counts add up to: the board's 100 cells.
    int TotalCount = 0;
    // Per colour, the inclusive lower and exclusive upper bound of its count; -1 in either marks
    // the colour (the last one) that takes what the others leave of TotalCount.
    std::vector<int> LimitCountMinList;
    std::vector<int> LimitCountMaxList;
    std::vector<Engine::Color> ParticalColorList;

    // The position of `name` in ImageNames, or -1.
    int IndexOf(std::string_view name) const;
    // The sprite of the colour `name`; null for a name that is no colour (rather than one of
    // the five sprites before the board's).
    std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view name) const;

    // Sum over the counts of (count - 20) squared.
    static int Spread(const std::vector<int>& counts);

    // One count per colour, drawn within the limits until their spread reaches MinSpread.
    // Throws std::invalid_argument without colours, std::runtime_error when MaxCountDraws
    // draws never reach the spread, std::out_of_range when a limit list is too short.
    std::vector<int> MakeLimitCountList(RandomSource& random) const;

    // The colours of a new board, cell k of the result for cell k of the board: `columnCount`
    // passes of `rowCount` draws from a pool of the colours whose counts are not spent yet.
    // During the first half of the passes the colour standing last in the pool is left out.
    std::vector<std::string> MakeItems(int columnCount, int rowCount, RandomSource& random) const;

    static void DeclareFields(Engine::FieldList<CleanBlockConfig>& fields);
};

} // namespace Tesselle::UI::Game

template <> inline constexpr bool Engine::IsAssetType<Tesselle::UI::Game::CleanBlockConfig> = true;
