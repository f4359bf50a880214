#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// Calls onClick when a press is let go over it, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    // What a click does, without a pointer: onClick, while interactable.
    void Press();

    static void DeclareFields(FieldList<Button>& fields) {
        Selectable::DeclareFields(fields);
        fields.Add("onClick", &Button::onClick);
    }
};

} // namespace Engine
