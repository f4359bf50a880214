#pragma once

#include "engine/task/Task.h"

namespace Engine {
class Text;
}

namespace KorvoFramework::UI {
class UIBasePage;
}

namespace Tesselle::Upgrade {

// What both level reward popups do with the energy: show it, and spend one unit on the
// next level.
class RewardPopupEnergy {
public:
    // Before the energy is spent and before the popup closes after the spending.
    static constexpr int BeforeSpendMs = 400;
    static constexpr int AfterSpendMs = 1000;

    // The energy count and "FULL" at the cap, else the time to the next unit as "MM:SS".
    static void Show(Engine::Text& count, Engine::Text& time);
    // With energy: one unit spent, the cooldown started and the level start reported (not
    // awaited), then `popup` closes; true. Without: the add-energy popup opens; false.
    static Engine::Task<bool> SpendOnNextLevel(KorvoFramework::UI::UIBasePage* popup);
    // Tells the server a level starts; when it has no energy for it, the add-energy popup opens.
    static Engine::Task<void> ReportLevelStart();
};

} // namespace Tesselle::Upgrade
