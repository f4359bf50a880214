/*
 * Sorts cell indices by turning each one back into its column and row and comparing those with
 * Before.
 */
#include "game/board/RemovalOrder.h"

#include "game/board/BoardGrid.h"

#include <algorithm>

namespace Tesselle::UI::Game {

void RemovalOrder::Sort(std::vector<int>& cells) {
    std::sort(cells.begin(), cells.end(), [](int a, int b) {
        return Before(BoardGrid::Column(a), BoardGrid::Row(a), BoardGrid::Column(b), BoardGrid::Row(b));
    });
}

} // namespace Tesselle::UI::Game
