#pragma once

#include "engine/task/Task.h"

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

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
    // With energy: one unit spent, the cooldown started, the level start reported (not
    // awaited) and `icon` flown to `place`, then `popup` closes; true. Without: the add-energy popup opens;
    // false.
    static Engine::Task<bool> SpendOnNextLevel(KorvoFramework::UI::UIBasePage* popup,
                                               Engine::Ref<Engine::GameObject> icon,
                                               Engine::Ref<Engine::GameObject> place);
    // A popup's next-level button: one spend at a time, and none after a spend (the popup is
    // then closing). `actioning` is the popup's flag for a spend in progress.
    template <class Popup>
    static Engine::Task<void> NextLevel(Engine::Ref<Popup> popup, bool Popup::*actioning);
    // Tells the server a level starts; when it has no energy for it, the add-energy popup opens.
    static Engine::Task<void> ReportLevelStart();
};

template <class Popup>
Engine::Task<void> RewardPopupEnergy::NextLevel(Engine::Ref<Popup> popup, bool Popup::*actioning) {
    if ((*popup).*actioning)
        co_return;
    (*popup).*actioning = true;
    Engine::Task<bool> spending =
        SpendOnNextLevel(popup.Get(), popup->m_energyIcon, popup->m_energyPlaceIcon);
    const bool spent = co_await spending;
    if (popup && !spent)
        (*popup).*actioning = false;
}

} // namespace Tesselle::Upgrade
