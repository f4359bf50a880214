#pragma once

#include "framework/core/BoxedValues.h"

namespace Engine {
class Text;
}

namespace Tesselle::UI::Common {

// What the message popups do with their opening arguments: a text as the first argument
// becomes the label's text; anything else (or nothing) leaves the template's text.
void ShowMessageArgument(Engine::Text& label, const KorvoFramework::Objects& objects);

} // namespace Tesselle::UI::Common
