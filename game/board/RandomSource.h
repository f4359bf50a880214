#pragma once

namespace Tesselle::UI::Game {

// Where the board's random choices come from: the colour draw, the hint and the guide. One
// seeded source makes a whole game repeatable; tests give scripted ones.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number drawn uniformly from `minInclusive` up to but not including `maxExclusive`;
    // `minInclusive` itself when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

} // namespace Tesselle::UI::Game
