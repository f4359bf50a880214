/*
 * Tests points against a graphic's rectangle, finds its canvas, and passes visible or layout
 * changes on to the world, which is skipped while the component has no slot.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace Engine {

bool Graphic::HitTest(Vector2 world) const {
    return Transform().rect().Contains(Transform().InverseTransformPoint(world));
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::Changed() const {
    if (HasSlot())
        GetWorld().MarkChanged();
}

void Graphic::LayoutChanged() const {
    if (HasSlot())
        GetWorld().MarkLayoutChanged();
}

} // namespace Engine
