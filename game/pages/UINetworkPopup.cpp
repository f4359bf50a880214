/*
 * Opens the network notice without arguments and closes it on confirm. Awake connects the button,
 * with a throttle so that a quick double press does not ask for closing twice.
 */
#include "game/pages/UINetworkPopup.h"

#include "engine/ui/Button.h"
#include "framework/ui/UIExtensionBinding.h"
#include "game/pages/CommonPopupTiming.h"

namespace Tesselle::UI::Common {

Engine::Task<Engine::Ref<UINetworkPopup>> UINetworkPopup::Show() {
    return OpenUIAsync<UINetworkPopup>(Address, {});
}

void UINetworkPopup::Awake() {
    KorvoFramework::UI::UIExtensionBinding::AddButtonClickListenner(
        ConfirmBtn.Get(), [this] { OnConfirmClicked(); }, this, ConfirmThrottleSeconds);
}

void UINetworkPopup::OnConfirmClicked() {
    CloseAsyncForget();
}

} // namespace Tesselle::UI::Common
