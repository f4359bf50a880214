#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tesselle::UI::Common {

// Registers the redeem module's component type, the cash bar "UIPandaBar".
void RegisterRedeemComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI::Common
