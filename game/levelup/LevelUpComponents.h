#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::Upgrade {

// The level reward popups, by the names their templates use.
void RegisterLevelUpComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::Upgrade
