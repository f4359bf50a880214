/*
 * Works out the pixels per canvas unit by comparing the screen with the reference size on each
 * axis and joining the two ratios by match mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::DeclareFields(FieldList<CanvasScaler>& fields) {
    fields.Add("uiScaleMode", &CanvasScaler::m_ScaleMode);
    fields.Add("referenceResolution", &CanvasScaler::m_ReferenceResolution);
    fields.Add("screenMatchMode", &CanvasScaler::m_MatchMode);
    fields.Add("matchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight);
    fields.Add("scaleFactor", &CanvasScaler::m_ScaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // A reference size that isn't positive on both axes also falls back to the fixed factor, which
    // keeps the divisions below from dividing by zero.
    if (m_ScaleMode == ScaleMode::ConstantPixelSize ||
        !(m_ReferenceResolution.x > 0 && m_ReferenceResolution.y > 0))
        return m_ScaleFactor;
    const float byWidth = screen.x / m_ReferenceResolution.x;
    const float byHeight = screen.y / m_ReferenceResolution.y;
    // With the default reference, a 1080 × 1280 screen gives ratios 1.5 and 1: Expand takes 1,
    // Shrink takes 1.5.
    switch (m_MatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Between the two on a logarithmic scale, so that halfway between ×2 and ×½ is ×1.
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

} // namespace Engine
