#pragma once

namespace Tesselle::UI::Game {

enum class BlockMoveKind {
    Fall,  // down its own column, onto the highest block below
    Shift, // left, into the place of an emptied column
};

// One step of settling the board: the block in cell `From` goes to cell `To`.
struct BlockMove {
    int From = 0;
    int To = 0;
    BlockMoveKind Kind = BlockMoveKind::Fall;

    bool operator==(const BlockMove&) const = default;
};

} // namespace Tesselle::UI::Game
