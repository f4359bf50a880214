#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle {

// Registers start-up's own component types: "GameStarter", "UILoading", "UIBlock".
void RegisterStartupComponents(Engine::ComponentRegistry& registry);

// Registers every component and page type that the game's scenes and templates name, each
// module through its own function: the engine's, the framework's, the SDK bridge's, then the
// game's (pages, cash bar, board, game page, start-up). The app, the tools, the benchmarks and
// the test fixtures all call this one. Registering twice does nothing.
void RegisterAllGameComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle
