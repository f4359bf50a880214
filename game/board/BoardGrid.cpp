/*
 * Turns a cell index into a centre point measured from the middle of the board.
 */
#include "game/board/BoardGrid.h"

namespace Tesselle::UI::Game {

Engine::Vector2 BoardGrid::CellPosition(int index) {
    const float pitchX = CleanItemWidth + ItemSpacingX;
    const float pitchY = CleanItemHeight + ItemSpacingY;
    // Column 5 gives 0 * 70 + 33 = 33.
    return {static_cast<float>(Column(index) - ColumnCount / 2) * pitchX + CleanItemWidth / 2,
            static_cast<float>(Row(index) - RowCount / 2) * pitchY + CleanItemHeight / 2};
}

} // namespace Tesselle::UI::Game
