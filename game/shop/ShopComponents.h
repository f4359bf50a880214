#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Tesselle::UI::Shop {

// The shop's page, cell and popup types, by the names their templates use.
void RegisterShopComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI::Shop
