/*
 * Compacts an occupancy grid in place and lists each block's relocation, with running counts of
 * the gaps standing in for a search.
 */
#include "game/board/BoardGravity.h"

namespace Tesselle::UI::Game {

std::vector<BlockMove> BoardGravity::Settle(Occupancy& cells) {
    std::vector<BlockMove> moves;
    const auto move = [&](int& current, int target, BlockMoveKind kind) {
        cells[current] = false;
        cells[target] = true;
        moves.push_back({current, target, kind});
        current = target;
    };
    int emptyColumns = 0;
    for (int column = 0; column < BoardGrid::ColumnCount; ++column) {
        int emptyRows = 0;
        for (int row = 0; row < BoardGrid::RowCount; ++row) {
            int current = BoardGrid::Index(row, column);
            if (!cells[current]) {
                ++emptyRows;
                continue;
            }
            // Both counts hold because moves only write to cells already scanned. With one emptied
            // column and rows 0 and 2 empty, cell 33 falls 2 rows to 13, then shifts to 12.
            if (emptyRows > 0)
                move(current, current - emptyRows * BoardGrid::ColumnCount, BlockMoveKind::Fall);
            if (emptyColumns > 0)
                move(current, current - emptyColumns, BlockMoveKind::Shift);
        }
        if (emptyRows == BoardGrid::RowCount)
            ++emptyColumns;
    }
    return moves;
}

} // namespace Tesselle::UI::Game
