/*
 * Converts points between world units and screen pixels around the camera's position. Both
 * directions share one scale, worked out from the screen's height at each call, so a resized
 * screen needs no update here. The two setters tell the world that something changed.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

void Camera::DeclareFields(FieldList<Camera>& fields) {
    fields.Add("orthographicSize", &Camera::m_OrthographicSize);
    fields.Add("backgroundColor", &Camera::m_BackgroundColor);
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused as well as zero and negatives; PixelsPerUnit
    // divides by this value.
    if (!(size > 0))
        throw std::invalid_argument("an orthographic size must be positive");
    m_OrthographicSize = size;
    GetWorld().MarkChanged();
}

void Camera::SetBackgroundColor(Color color) {
    m_BackgroundColor = color;
    GetWorld().MarkChanged();
}

// With size 640, a screen 1280 high gives 1280 / (2 * 640) = 1.
float Camera::PixelsPerUnit() const {
    return GetWorld().Loop().Service<Screen>().Height() / (2 * m_OrthographicSize);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    const Vector2 screen = GetWorld().Loop().Service<Screen>().Size();
    return (world - Transform().Position()) * PixelsPerUnit() + screen / 2;
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 size = GetWorld().Loop().Service<Screen>().Size();
    return (screen - size / 2) / PixelsPerUnit() + Transform().Position();
}

Camera* Camera::Main(const World& world) {
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->Enabled())
            return camera;
    return nullptr;
}

} // namespace Engine
