#pragma once

#include "game/board/BlockMove.h"
#include "game/board/BoardGravity.h"
#include "game/board/BoardGrid.h"

#include <array>
#include <string>
#include <vector>

namespace Tesselle::UI::Game::Testing {

// A board drawn as ten strings of ten letters, the top row (row 9) first; '.' is an empty cell
// and every other letter a colour whose name is the letter itself. Reads like the board looks.
class BoardPicture {
public:
    using Rows = std::vector<std::string>;

    explicit BoardPicture(const Rows& topRowFirst);

    // The colours by cell index, pointing into this picture.
    const BoardColours& Colours() const { return m_Colours; }
    BoardGravity::Occupancy Occupancy() const;
    // The cell of `letter` when it stands exactly once in the picture.
    int CellOf(char letter) const;

    void Clear(const std::vector<int>& cells);
    void Apply(const std::vector<BlockMove>& moves);
    // The picture as it now stands, top row first.
    Rows Draw() const;

private:
    void Refresh();

    std::array<std::string, BoardGrid::CellCount> m_Names;
    BoardColours m_Colours;
};

} // namespace Tesselle::UI::Game::Testing
