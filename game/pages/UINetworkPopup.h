#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIBasePage.h"

namespace Tesselle::UI::Common {

// The notice that a request to the game server failed; its wording is the template's own.
// It stays until the player confirms, then closes with its closing clip.
class UINetworkPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Address = "Common/UINetworkPopup";

    Engine::Ref<Engine::Button> ConfirmBtn;

    // Opens the notice; finishes with it once it is open.
    static Engine::Task<Engine::Ref<UINetworkPopup>> Show();

    void OnConfirmClicked();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("ConfirmBtn", &UINetworkPopup::ConfirmBtn);
    }

protected:
    void Awake() override;
};

} // namespace Tesselle::UI::Common
