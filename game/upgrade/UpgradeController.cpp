/*
 * Replaces the cleared-block total with the given value, adding nothing, and logs it; a reported
 * level-up is logged and changes no state.
 */
#include "game/upgrade/UpgradeController.h"

#include "engine/core/Log.h"

#include <string>

namespace Tesselle::Upgrade {

void UpgradeController::SetCrushTotalCount(int value) {
    m_crushTotalCount = value;
    Engine::Log::Info("UpgradeController.CrushTotalCount = " + std::to_string(value));
}

void UpgradeController::OnLevelUp(int level) {
    Engine::Log::Info("UpgradeController.OnLevelUp(" + std::to_string(level) + ")");
}

} // namespace Tesselle::Upgrade
