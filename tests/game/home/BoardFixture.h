#pragma once

#include "engine/task/Task.h"
#include "tests/game/home/GamePageFixture.h"

#include <string>
#include <vector>

namespace Tesselle::UI::Game::Testing {

// The game scene with its first board, on the virtual clock, and boards laid from pictures:
// ten rows of ten letters, the top row first, each letter the first letter of a colour
// (R red, Y yellow, B blue, G green, P purple) and '.' an empty cell.
class BoardFixture : public GamePageFixture {
public:
    using Picture = std::vector<std::string>;

    // Blue and green alternating like a chessboard: no group of two anywhere.
    static Picture Chessboard();
    // The picture with `letter` over its first `count` cells, row 0 first, each row from column 0.
    static Picture FillFromBottom(Picture picture, char letter, int count);

protected:
    // `guideSeen` false plays the first-play guide on the first board.
    explicit BoardFixture(bool guideSeen = true);

    // A new board of random colours, dropped in and playable, in the page's block container
    // unless another parent is given.
    void BuildBoard(Engine::Ref<Engine::GameObject> parent = {});
    // A new board with the picture's colours and empty cells.
    void LayBoard(const Picture& picture, Engine::Ref<Engine::GameObject> parent = {});
    // The board as it stands, as a picture.
    Picture Draw() const;

    Engine::Ref<CleanBlockItem> BlockAt(int row, int column) const;
    // Starts the tap resolution of the block in that cell; the task finishes with it.
    Engine::Task<void> Tap(int row, int column);
    // Runs frames until the task is done; fails the test when it takes more than `maxFrames`.
    void Finish(Engine::Task<void>& task, int maxFrames = 2000);

    // Frames of the virtual clock until a wait of `milliseconds` ends: the first frame at or
    // after that time.
    static int FramesFor(double milliseconds);
    std::int64_t Frame() const { return loop.Clock().FrameCount(); }

    // The taps the blocks' press callback started.
    std::vector<Engine::Task<void>> pressed;

private:
    std::string NameOf(char letter) const;
    char LetterOf(const std::string& name) const;
};

} // namespace Tesselle::UI::Game::Testing
