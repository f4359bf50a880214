#pragma once

#include "engine/core/Color.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;

    static void DeclareFields(FieldList<ColorBlock>& fields) {
        fields.Add("normalColor", &ColorBlock::normalColor);
        fields.Add("pressedColor", &ColorBlock::pressedColor);
        fields.Add("disabledColor", &ColorBlock::disabledColor);
        fields.Add("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

} // namespace Engine
