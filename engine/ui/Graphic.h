#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

#include <utility>

namespace Engine {

class Canvas;

// Something a canvas draws over its object's rectangle: an image, a raw image, a text. The
// renderer draws it in DrawColor(): its own colour times the tint that buttons and toggles
// apply. With `raycastTarget` set it can receive pointer events.
class Graphic : public Component {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { Assign(m_Color, color); }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { SetColor(m_Color.WithAlpha(alpha)); }
    // Set by selectables (pressed, disabled) and toggles (their check mark).
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint) { Assign(m_Tint, tint); }
    Color DrawColor() const { return m_Color * m_Tint; }

    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // Whether a world point hits it: inside its rectangle.
    virtual bool HitTest(Vector2 world) const;

    // The nearest canvas above it (or on its own object), or null.
    Canvas* GetCanvas() const;

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        fields.Add("color", &Graphic::m_Color);
        fields.Add("raycastTarget", &Graphic::m_RaycastTarget);
    }

protected:
    // Something of this graphic that shows on screen changed.
    void Changed() const;
    // ... and the size it asks of a layout may have changed with it.
    void LayoutChanged() const;
    // Sets a member and tells the world, when the value is new; says whether it was.
    template <class T> bool Assign(T& member, T value) {
        if (member == value)
            return false;
        member = std::move(value);
        Changed();
        return true;
    }

private:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
};

} // namespace Engine
