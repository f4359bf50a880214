/*
 * Sets an object's size to its content's preferred size on the axes that ask for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutPass.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    if (m_HorizontalFit == FitMode::Unconstrained && m_VerticalFit == FitMode::Unconstrained)
        return;
    const Vector2 preferred = PreferredSizeOf(GetGameObject());
    // Starts from the current size, so an unconstrained axis is written back unchanged.
    Vector2 size = Transform().rect().Size();
    if (m_HorizontalFit == FitMode::PreferredSize)
        size.x = preferred.x;
    if (m_VerticalFit == FitMode::PreferredSize)
        size.y = preferred.y;
    Transform().SetSize(size);
}

} // namespace Engine
