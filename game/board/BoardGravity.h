#pragma once

#include "game/board/BlockMove.h"
#include "game/board/BoardGrid.h"

#include <array>
#include <vector>

namespace Tesselle::UI::Game {

// Settles the board after a removal: blocks fall toward row 0 and empty columns close toward
// column 0. Nothing moves up or right, and nothing is refilled.
class BoardGravity {
public:
    using Occupancy = std::array<bool, BoardGrid::CellCount>;

    // One pass over the grid, column by column from the left and bottom to top within each
    // column. Updates `cells` and returns the moves in the order they were made: a block that
    // both falls and shifts has its fall first, and the shift starts from the fall's cell.
    static std::vector<BlockMove> Settle(Occupancy& cells);
};

} // namespace Tesselle::UI::Game
