/*
 * Turns rows of text into a board of named cells and back, so that tests can state boards as
 * pictures. The names are the real state, and the occupancy, the letter search and the drawing are
 * worked out from them on demand. The colours refer to the names, so the constructor, Clear and
 * Apply each end with Refresh.
 */
#include "tests/game/board/BoardPicture.h"

#include <stdexcept>

namespace Tesselle::UI::Game::Testing {

BoardPicture::BoardPicture(const Rows& topRowFirst) {
    if (topRowFirst.size() != BoardGrid::RowCount)
        throw std::invalid_argument("a board picture has ten rows");
    for (int line = 0; line < BoardGrid::RowCount; ++line) {
        const std::string& text = topRowFirst[line];
        if (text.size() != BoardGrid::ColumnCount)
            throw std::invalid_argument("a board picture row has ten cells: " + text);
        const int row = BoardGrid::RowCount - 1 - line;
        for (int column = 0; column < BoardGrid::ColumnCount; ++column)
            m_Names[BoardGrid::Index(row, column)] = text[column] == '.' ? "" : std::string(1, text[column]);
    }
    Refresh();
}

BoardGravity::Occupancy BoardPicture::Occupancy() const {
    BoardGravity::Occupancy cells{};
    for (int index = 0; index < BoardGrid::CellCount; ++index)
        cells[index] = !m_Names[index].empty();
    return cells;
}

int BoardPicture::CellOf(char letter) const {
    // The search goes on after a hit, because a letter that stands twice has to throw instead of
    // giving its first cell.
    int found = -1;
    for (int index = 0; index < BoardGrid::CellCount; ++index) {
        if (m_Names[index] != std::string(1, letter))
            continue;
        if (found != -1)
            throw std::logic_error(std::string("letter stands more than once: ") + letter);
        found = index;
    }
    if (found == -1)
        throw std::logic_error(std::string("letter not in the picture: ") + letter);
    return found;
}

void BoardPicture::Clear(const std::vector<int>& cells) {
    for (int index : cells)
        m_Names[index].clear();
    Refresh();
}

void BoardPicture::Apply(const std::vector<BlockMove>& moves) {
    for (const BlockMove& move : moves) {
        // Checked against the board as the previous moves left it, so one block may move twice in
        // a list. A move from a cell to itself throws too, as its target is filled.
        if (m_Names[move.From].empty() || !m_Names[move.To].empty())
            throw std::logic_error("a move must take a block into an empty cell");
        m_Names[move.To] = std::move(m_Names[move.From]);
        // A moved-from string has an unspecified value, and only an empty name marks an empty
        // cell, so it has to be cleared explicitly.
        m_Names[move.From].clear();
    }
    Refresh();
}

BoardPicture::Rows BoardPicture::Draw() const {
    Rows rows;
    // Starts at the top row so that the result has the form the constructor takes: an unchanged
    // picture draws as the rows it was made from.
    for (int row = BoardGrid::RowCount - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < BoardGrid::ColumnCount; ++column) {
            const std::string& name = m_Names[BoardGrid::Index(row, column)];
            line += name.empty() ? '.' : name[0];
        }
        rows.push_back(line);
    }
    return rows;
}

void BoardPicture::Refresh() {
    for (int index = 0; index < BoardGrid::CellCount; ++index)
        m_Colours[index] = m_Names[index];
}

} // namespace Tesselle::UI::Game::Testing
