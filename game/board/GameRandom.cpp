/*
 * Draws whole numbers from one generator seeded by the system's random device.
 */
#include "game/board/GameRandom.h"

namespace Tesselle::UI::Game {

GameRandom::GameRandom(Engine::MainLoop&) : m_Engine(std::random_device{}()) {}

int GameRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 5) gives 0 to 4.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_Engine);
}

} // namespace Tesselle::UI::Game
