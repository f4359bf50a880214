#pragma once

#include "game/board/RandomSource.h"

#include <cstdint>
#include <random>

namespace Engine {
class MainLoop;
}

namespace Tesselle::UI::Game {

// The game's one random generator, a per-loop service (`loop.Service<GameRandom>()`). It starts
// from a random seed; Seed() makes every later draw repeatable (the app's --seed).
class GameRandom final : public RandomSource {
public:
    explicit GameRandom(Engine::MainLoop& loop);

    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mt19937 m_Engine;
};

} // namespace Tesselle::UI::Game
