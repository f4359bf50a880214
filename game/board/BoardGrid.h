#pragma once

#include "engine/core/Vector2.h"

#include <array>
#include <string_view>

namespace Tesselle::UI::Game {

// The board's geometry: 10 rows by 10 columns, a cell addressed as row * 10 + column, row 0 at
// the bottom and column 0 on the left, so the cells beside differ by 1 and those above and
// below by 10.
struct BoardGrid {
    static constexpr int RowCount = 10;
    static constexpr int ColumnCount = 10;
    static constexpr int CellCount = RowCount * ColumnCount;
    static constexpr float CleanItemWidth = 66.0f;
    static constexpr float CleanItemHeight = 66.0f;
    static constexpr float ItemSpacingX = 4.0f;
    static constexpr float ItemSpacingY = 4.0f;

    static constexpr int Index(int row, int column) { return row * ColumnCount + column; }
    static constexpr int Row(int index) { return index / ColumnCount; }
    static constexpr int Column(int index) { return index % ColumnCount; }

    // The centre of a cell in the block container's local space: the board is centred on the
    // container, so row 0 column 0 sits at (-317, -317) and row 9 column 9 at (313, 313).
    static Engine::Vector2 CellPosition(int index);
};

// The colour of every cell, by cell index; an empty view is an empty cell. The views usually
// point into the blocks' own names, so they hold only while the blocks stay as they are.
using BoardColours = std::array<std::string_view, BoardGrid::CellCount>;

} // namespace Tesselle::UI::Game
