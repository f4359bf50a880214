#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::UI {

// Registers the page types of the account, redeem and common pages under their class names
// ("UIToastPopup", ...), so that templates can name them. The app calls it at start, after the
// engine's and the framework's registrations.
void RegisterGamePagesComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI
