/*
 * Sends pointer clicks and direct presses through one interactable check.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace Engine
