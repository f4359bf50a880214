/*
 * Writes one log line containing the given account id; no page is created.
 */
#include "game/pages/UILogoutPopup.h"

#include "engine/core/Log.h"

namespace Tesselle::UI::Me {

void UILogoutPopup::Show(const std::string& idStr) {
    Engine::Log::Info("UILogoutPopup: the account can no longer be used (ID：" + idStr + "); closed");
}

} // namespace Tesselle::UI::Me
