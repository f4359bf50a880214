#pragma once

#include "game/board/RandomSource.h"

#include <deque>
#include <stdexcept>
#include <string>

namespace Tesselle::UI::Game::Testing {

// Hands out the draws a test lists, and fails the test's code path loudly when asked for a
// draw it did not list or one outside the range asked for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws) : m_Draws(std::move(draws)) {}

    int Range(int minInclusive, int maxExclusive) override {
        if (m_Draws.empty())
            throw std::logic_error("no scripted draw left");
        const int draw = m_Draws.front();
        m_Draws.pop_front();
        const bool inside =
            maxExclusive <= minInclusive ? draw == minInclusive : draw >= minInclusive && draw < maxExclusive;
        if (!inside)
            throw std::logic_error("scripted draw " + std::to_string(draw) + " outside [" +
                                   std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
        return draw;
    }

    std::size_t Left() const { return m_Draws.size(); }

private:
    std::deque<int> m_Draws;
};

} // namespace Tesselle::UI::Game::Testing
