#pragma once

#include "game/board/BoardGrid.h"

#include <vector>

namespace Tesselle::UI::Game {

// Finds the connected same-coloured regions of the board: cells touching by a side (never by
// a corner) whose colour names are equal.
class GroupSearch {
public:
    // Depth-first flood fill from the occupied cell `index`, visiting the neighbours left, right,
    // below, above. Appends to `indexList` every cell of the region not already in it, the
    // start cell first; the order is the one the board removes and hints from.
    static void FindNearSame(const BoardColours& colours, int index, std::vector<int>& indexList);

    // Every region of two or more cells, each as FindNearSame lists it from its lowest cell,
    // the regions in the order of their lowest cells.
    static std::vector<std::vector<int>> FindGroups(const BoardColours& colours);
};

} // namespace Tesselle::UI::Game
