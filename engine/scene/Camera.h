#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class Owner> class FieldList;
class World;

// An orthographic camera looking at the world from its object's position: it shows
// 2 × `orthographicSize` world units across the screen's height. The default, 640, makes one
// world unit one pixel of the reference 720 × 1280 screen, with the camera at the centre.
class Camera final : public Component {
public:
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color);

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;

    // The scene's main camera: the first enabled camera among the loaded objects, or null.
    static Camera* Main(const World& world);

    static void DeclareFields(FieldList<Camera>& fields);

private:
    float m_OrthographicSize = 640;
    Color m_BackgroundColor = Color::Black();
};

} // namespace Engine
