#pragma once

#include "engine/scene/Ref.h"

// What the game page tells the controllers above it, through the loop's MessageBroker.
namespace Tesselle::UI::Game {

class UIGamePage;

// The game page was created (the last step of its creation); controllers bind to it.
struct GamePageCreated {
    Engine::Ref<UIGamePage> Page;
};

// The player opened the slot machine: its charge starts again from nothing.
struct SlotMachineOpened {};

} // namespace Tesselle::UI::Game
