#include "game/board/GroupSearch.h"

#include <bitset>

namespace Tesselle::UI::Game {

namespace {

using Visited = std::bitset<BoardGrid::CellCount>;

void Spread(const BoardColours& colours, int index, std::vector<int>& indexList, Visited& visited) {
    const auto visit = [&](int nearIndex) {
        if (colours[nearIndex].empty() || colours[nearIndex] != colours[index] || visited[nearIndex])
            return;
        visited.set(nearIndex);
        indexList.push_back(nearIndex);
        Spread(colours, nearIndex, indexList, visited);
    };
    const int column = BoardGrid::Column(index);
    const int row = BoardGrid::Row(index);
    if (column > 0)
        visit(index - 1);
    if (column < BoardGrid::ColumnCount - 1)
        visit(index + 1);
    if (row > 0)
        visit(index - BoardGrid::ColumnCount);
    if (row < BoardGrid::RowCount - 1)
        visit(index + BoardGrid::ColumnCount);
}

void Fill(const BoardColours& colours, int index, std::vector<int>& indexList, Visited& visited) {
    if (!visited[index]) {
        visited.set(index);
        indexList.push_back(index);
    }
    Spread(colours, index, indexList, visited);
}

} // namespace

void GroupSearch::FindNearSame(const BoardColours& colours, int index, std::vector<int>& indexList) {
    // The bit set answers "already listed?" in one step; the list keeps the visiting order.
    Visited visited;
    for (int listed : indexList)
        visited.set(listed);
    Fill(colours, index, indexList, visited);
}

std::vector<std::vector<int>> GroupSearch::FindGroups(const BoardColours& colours) {
    std::vector<std::vector<int>> groups;
    // A cell of a region already filled is skipped; a lone cell is filled once and dropped.
    // One scratch list serves every fill, so lone cells cost no allocation.
    Visited seen;
    std::vector<int> scratch;
    scratch.reserve(BoardGrid::CellCount);
    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        if (colours[index].empty() || seen[index])
            continue;
        scratch.clear();
        Fill(colours, index, scratch, seen);
        if (scratch.size() > 1)
            groups.push_back(scratch);
    }
    return groups;
}

} // namespace Tesselle::UI::Game
