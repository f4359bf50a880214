#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"

#include <functional>
#include <string>

namespace Tesselle::UI::Common {

// A message with one confirm button; it stays until the player confirms.
class UIRemindPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Address = "Common/UIRemindPopup";

    Engine::Ref<Engine::Text> MessageLbl;
    Engine::Ref<Engine::Button> ConfirmBtn;
    // Run on confirming, when a caller set it.
    std::function<void()> OnConfirmAction;

    // Opens the reminder with `message`; finishes with it once it is open (not when confirmed).
    static Engine::Task<Engine::Ref<UIRemindPopup>> Show(std::string message);

    void OnCreate(const KorvoFramework::Objects& objects) override;
    void OnConfirmClicked();

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("MessageLbl", &UIRemindPopup::MessageLbl);
        fields.AddRequired("ConfirmBtn", &UIRemindPopup::ConfirmBtn);
    }

protected:
    void Awake() override;
};

} // namespace Tesselle::UI::Common
