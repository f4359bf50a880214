#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::UI::Game {

// Registers the game page, its popups and the first-play guide under their class names.
void RegisterGameHomeComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI::Game
