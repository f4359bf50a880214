#pragma once

#include <vector>

namespace Tesselle::UI::Game {

// The order in which a group's blocks go: column by column from the left, bottom to top
// within a column.
class RemovalOrder {
public:
    static bool Before(int columnA, int rowA, int columnB, int rowB) {
        return columnA != columnB ? columnA < columnB : rowA < rowB;
    }

    // Sorts cell indices into that order.
    static void Sort(std::vector<int>& cells);
};

} // namespace Tesselle::UI::Game
