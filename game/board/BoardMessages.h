#pragma once

#include "engine/scene/Ref.h"
#include "game/board/CleanBlockItem.h"

#include <string>

// What the board tells the pages that show it, through the loop's MessageBroker: the board
// never reaches into a page, and a board without a page plays on unchanged.
namespace Tesselle::UI::Game {

// A tapped group (or the hammer's block) starts to go: `Count` blocks.
struct GroupRemovalStarted {
    int Count = 0;
};

// A flying score label reached the score target.
struct ScoreLabelLanded {
    int Score = 0;
};

// The first-play guide points at `Target` with `Tip`; `OnTop` brings the guide above the rest
// of the page first.
struct GuideShown {
    Engine::Ref<CleanBlockItem> Target;
    std::string Tip;
    bool OnTop = false;
};

// The first-play guide goes away.
struct GuideHidden {};

// One block of a removed group went (each counts toward the slot machine's charge).
struct BlockCrushed {};

// The board ended at or above its target; `Level` is the level just passed (levels passed + 1).
struct LevelPassed {
    int Level = 0;
};

// The first tap of a first play was resolved (the guide's first step is over).
struct FirstTapResolved {};

} // namespace Tesselle::UI::Game
