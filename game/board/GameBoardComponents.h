#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::UI::Game {

// Registers the board module's component types under their class names ("DollorCollect",
// "CleanBlockItem", ...), so that templates can name them. The app calls it at start, after the
// engine's and the framework's registrations.
void RegisterGameBoardComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI::Game
