/*
 * Sets a label from the first boxed argument, but only when its stored type is exactly
 * std::string; a boxed const char* is ignored.
 */
#include "game/pages/CommonPopupMessage.h"

#include "engine/ui/Text.h"

#include <string>

namespace Tesselle::UI::Common {

void ShowMessageArgument(Engine::Text& label, const KorvoFramework::Objects& objects) {
    if (objects.empty() || objects.front().type() != typeid(std::string))
        return;
    label.SetText(std::any_cast<const std::string&>(objects.front()));
}

} // namespace Tesselle::UI::Common
