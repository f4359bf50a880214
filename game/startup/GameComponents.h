#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle {

// Registers every component and page type that the game's scenes and templates name: the
// engine's, the framework's, the board's and the game's own (start-up, pages, cash bar, ad
// buttons). Registering twice does nothing.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle
