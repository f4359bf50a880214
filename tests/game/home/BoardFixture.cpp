/*
 * Sets up the game page with a known board and turns boards into pictures and back. The
 * constructor opens the scene and waits for the page's own first board; LayBoard then has the
 * controller build a new one and recolours or empties its cells to match ten strings of letters,
 * and Draw reads the present board in the same form. Pictures list the top line first, while board
 * rows count from the bottom, so the methods that convert between the two turn the order round.
 * Work that the controller does over several frames comes back as a task, which Finish runs to its
 * end.
 */
#include "tests/game/home/BoardFixture.h"

#include "engine/scene/Instantiate.h"
#include "game/data/LocalStorage.h"

#include <cmath>
#include <stdexcept>

namespace Tesselle::UI::Game::Testing {

using KorvoFramework::Testing::RequireStep;

BoardFixture::BoardFixture(bool guideSeen) {
    // Stored before the scene opens, so the page finds the wanted value from its start.
    LocalStorage::SetUserGuideShow(guideSeen);
    OpenGameScene();
    // The page builds its first board when it starts.
    WaitForBoard();
}

void BoardFixture::BuildBoard(Engine::Ref<Engine::GameObject> parent) {
    RequireStep(controller->IsStarted(), "the board controller is not started");
    Engine::Task<void> building =
        controller->CreateContent(parent ? parent : page->Content, [this](CleanBlockItem& block) {
            // Keeps the task of each click in the fixture. The callback holds this, so the fixture
            // must outlive the blocks it is given to.
            pressed.push_back(controller->OnClickedAction(&block));
        });
    Finish(building, 60);
    RequireStep(controller->ItemsList.size() == 100, "the new board does not hold 100 blocks");
    loop.RunFor(500); // the last rows' drop
}

void BoardFixture::LayBoard(const Picture& picture, Engine::Ref<Engine::GameObject> parent) {
    if (picture.size() != 10)
        throw std::invalid_argument("a board picture has ten rows");
    BuildBoard(parent);
    for (int line = 0; line < 10; ++line) {
        const int row = 9 - line;
        for (int column = 0; column < 10; ++column) {
            const std::size_t cell = static_cast<std::size_t>(BoardGrid::Index(row, column));
            CleanBlockItem* block = controller->ItemsList[cell].Get();
            // A row shorter than ten letters makes at() throw; letters past the tenth are ignored.
            const char letter = picture[static_cast<std::size_t>(line)].at(static_cast<std::size_t>(column));
            if (letter == '.') {
                Engine::Destroy(block->GetGameObject());
                // The slot stays as an empty one, so the list keeps its 100 entries and the other
                // indexes remain right.
                controller->ItemsList[cell] = nullptr;
            } else {
                block->SetColor(NameOf(letter), *controller->GameConfig());
            }
        }
    }
    // The hint has to be worked out again, because the colours were changed after the controller
    // built the board.
    controller->CheckHint();
}

// Neighbours in a row or column always differ, so no two blocks of one colour touch side by side.
BoardFixture::Picture BoardFixture::Chessboard() {
    Picture picture;
    for (int line = 0; line < 10; ++line) {
        std::string row;
        for (int column = 0; column < 10; ++column)
            row += (line + column) % 2 == 0 ? 'B' : 'G';
        picture.push_back(row);
    }
    return picture;
}

BoardFixture::Picture BoardFixture::FillFromBottom(Picture picture, char letter, int count) {
    for (int cell = 0; cell < count; ++cell)
        picture.at(static_cast<std::size_t>(9 - cell / 10)).at(static_cast<std::size_t>(cell % 10)) = letter;
    return picture;
}

BoardFixture::Picture BoardFixture::Draw() const {
    Picture picture;
    for (int row = 9; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < 10; ++column) {
            // Without a full list of 100 the indexes mean nothing, so the whole picture is drawn
            // empty.
            const CleanBlockItem* block =
                controller->ItemsList.size() == 100
                    ? controller->ItemsList[static_cast<std::size_t>(BoardGrid::Index(row, column))].Get()
                    : nullptr;
            line += block ? LetterOf(block->ImageName) : '.';
        }
        picture.push_back(line);
    }
    return picture;
}

Engine::Ref<CleanBlockItem> BoardFixture::BlockAt(int row, int column) const {
    // A position outside the list throws; an emptied cell gives an empty reference.
    return controller->ItemsList.at(static_cast<std::size_t>(BoardGrid::Index(row, column)));
}

Engine::Task<void> BoardFixture::Tap(int row, int column) {
    // Calls the controller directly, past the button; the caller holds the task and can pass it to
    // Finish.
    return controller->OnClickedAction(BlockAt(row, column));
}

void BoardFixture::Finish(Engine::Task<void>& task, int maxFrames) {
    RequireStep(loop.RunUntil([&] { return task.IsCompleted(); }, maxFrames),
                "the task did not finish in " + std::to_string(maxFrames) + " frames");
    task.GetResult();
}

int BoardFixture::FramesFor(double milliseconds) {
    // At 60 frames a second, 500 ms are 30 frames and 510 ms are 30.6, rounded up to 31. The tiny
    // subtraction keeps a floating-point error just above a whole number from adding a frame.
    return static_cast<int>(std::ceil(milliseconds * 60 / 1000 - 1e-9));
}

std::string BoardFixture::NameOf(char letter) const {
    // If two names share a letter, the first in the list is taken.
    for (const std::string& name : controller->GameConfig()->ImageNames)
        if (LetterOf(name) == letter)
            return name;
    throw std::invalid_argument(std::string("no colour for the letter ") + letter);
}

char BoardFixture::LetterOf(const std::string& name) const {
    // "block_red" is R: the first letter after the prefix.
    const std::size_t underscore = name.find('_');
    const char first = name.at(underscore == std::string::npos ? 0 : underscore + 1);
    // Works for lower-case names only: 'r' - 'a' + 'A' is 'R'. A name without an underscore gives
    // its own first letter, and one with nothing after it throws in at() above.
    return static_cast<char>(first - 'a' + 'A');
}

} // namespace Tesselle::UI::Game::Testing
