#pragma once

#include <string>

namespace Tesselle::UI::Me {

// The popup that tells the player the account can no longer be used. Until the settings pages
// exist it only writes the notice to the log and closes at once.
class UILogoutPopup {
public:
    // Opens the popup for the account id `idStr` (empty when the login flow does not know it).
    static void Show(const std::string& idStr);
};

} // namespace Tesselle::UI::Me
