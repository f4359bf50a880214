#pragma once

#include "framework/core/ModuleController.h"

namespace Tesselle::Upgrade {

// Stand-in for the level-up controller: it keeps the cleared-block count the board raises
// and logs the level-ups the board reports; the level reward flow replaces it.
class UpgradeController : public KorvoFramework::ModuleController<UpgradeController> {
public:
    int CrushTotalCount() const { return m_crushTotalCount; }
    void SetCrushTotalCount(int value);

    // The board ended at or above its target; `level` is the level just passed.
    void OnLevelUp(int level);

private:
    int m_crushTotalCount = 0;
};

} // namespace Tesselle::Upgrade
