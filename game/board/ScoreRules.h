#pragma once

namespace Tesselle::UI::Game {

// What the board pays.
class ScoreRules {
public:
    // The block at `position` (from 0) of a removed group, in removal order: 10 + 20 * position,
    // so a group of n blocks pays 10 * n * n in all.
    static constexpr int BlockScore(int position) { return 10 + 20 * position; }

    // The cumulative score that passes `level`: 1600, 3300, 5100, 7000 for levels 1 to 4, each
    // level asking 100 more than the one before.
    static int TargetScore(int level);
};

} // namespace Tesselle::UI::Game
