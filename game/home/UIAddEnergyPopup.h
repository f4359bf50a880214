#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "framework/ui/UIBasePage.h"

namespace Engine {
class Button;
}

namespace Tesselle::SDK::Ads {
class AdsButton;
}

namespace Tesselle::UI::Game {

// The energy refill: a rewarded video adds the server's refill amount to the energy, tells
// the server, and closes the popup; the close button just closes it.
class UIAddEnergyPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Path = "Game/UIAddEnergyPopup";

    Engine::Ref<Engine::Button> m_CloseBtn;
    Engine::Ref<SDK::Ads::AdsButton> m_WatchAdBtn;

    // Opens the popup and finishes once it is open (not when it closes); null when it could
    // not be made.
    static Engine::Task<Engine::Ref<UIAddEnergyPopup>> Show();

    void OnAdRewarded();

    static void DeclareFields(Engine::FieldList<UIAddEnergyPopup>& fields);

protected:
    void Start() override;
};

} // namespace Tesselle::UI::Game
