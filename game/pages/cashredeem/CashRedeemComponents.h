#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Tesselle::UI::CashRedeem {

// The redeem views' types, by the names their templates use.
void RegisterCashRedeemComponents(Engine::ComponentRegistry& registry);

} // namespace Tesselle::UI::CashRedeem
