#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace KorvoFramework::UI {

// Registers the framework's UI component types under their class names ("UIBasePage",
// "ScaleableButton", "CircleImage", ...), so that templates can name them. The app calls it
// at start, after the engine's own registrations. The TypeCatalog learns them from the
// registry, so that Utility::GetSubClassName knows them.
void RegisterFrameworkUIComponents(Engine::ComponentRegistry& registry);

} // namespace KorvoFramework::UI
