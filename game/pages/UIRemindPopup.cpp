/*
 * Passes the message as a boxed argument through opening to OnCreate, which puts it on the label.
 * Confirming runs the optional callback and closes the page.
 */
#include "game/pages/UIRemindPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIExtensionBinding.h"
#include "game/pages/CommonPopupMessage.h"
#include "game/pages/CommonPopupTiming.h"

namespace Tesselle::UI::Common {

Engine::Task<Engine::Ref<UIRemindPopup>> UIRemindPopup::Show(std::string message) {
    return OpenUIAsync<UIRemindPopup>(Address, KorvoFramework::BoxAll(std::move(message)));
}

void UIRemindPopup::Awake() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        ConfirmBtn.Get(), [this] { OnConfirmClicked(); }, this, ConfirmThrottleSeconds);
}

void UIRemindPopup::OnCreate(const KorvoFramework::Objects& objects) {
    UIBasePage::OnCreate(objects);
    ShowMessageArgument(*MessageLbl, objects);
}

// The callback runs first, while the page is still open; an unset std::function must be skipped,
// since calling it throws.
void UIRemindPopup::OnConfirmClicked() {
    if (OnConfirmAction)
        OnConfirmAction();
    Close();
}

} // namespace Tesselle::UI::Common
