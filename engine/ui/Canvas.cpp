/*
 * Places a root canvas over the screen, converts points between screen, world and element space,
 * and gathers what a sorting canvas draws. The render camera and scale factor are read from the
 * root canvas, so a nested canvas answers with its root's values. Refresh drives the root's
 * transform from the screen size and that scale, and the setters for mode and camera call it again
 * at once. Enabling a canvas places it before registering it with the UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

namespace {

// Gives the upright box around the four corners, so a rotated element yields a box larger than
// itself: a 100 × 100 square turned by 45° gives about 141 × 141.
Rect WorldBounds(const RectTransform& element) {
    const auto corners = element.WorldCorners();
    Vector2 low = corners[0], high = corners[0];
    for (Vector2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Rectangles that don't meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x 20, right 10 and so width 0.
Rect Intersect(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                top = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// Walks depth first, adding an object's own items before its children's, which yields the drawing
// order. The clip is passed by value, so a mask narrows it for its own subtree and not for
// siblings.
void Collect(const GameObject& object, const Canvas& owner, std::optional<Rect> clip,
             std::vector<Canvas::DrawItem>& items) {
    if (!object.ActiveInHierarchy())
        return;
    // An enabled canvas that sorts on its own gathers its subtree itself, so taking it here too
    // would draw it twice. The owner is exempt, or the walk would end at its first object.
    if (Canvas* canvas = object.GetComponent<Canvas>();
        canvas && canvas != &owner && canvas->IsActiveAndEnabled() && canvas->IsSortingRoot())
        return;
    object.ForEachComponentOf<Graphic>([&](Component& component, Graphic& graphic) {
        if (component.IsActiveAndEnabled())
            items.push_back({&graphic, nullptr, clip});
        return true;
    });
    object.ForEachComponentOf<ParticleSystem>([&](Component& component, ParticleSystem& particles) {
        if (component.IsActiveAndEnabled())
            items.push_back({nullptr, &particles, clip});
        return true;
    });
    // Comes after the object's own items are added, so a mask clips its descendants but not its
    // own graphic. Under another mask, only the area common to both remains.
    if (object.HasLiveComponent<RectMask2D>()) {
        const Rect bounds = WorldBounds(object.Transform());
        clip = clip ? Intersect(*clip, bounds) : bounds;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), owner, clip, items);
}

} // namespace

void Canvas::DeclareFields(FieldList<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::m_RenderMode);
    fields.Add("worldCamera", &Canvas::m_WorldCamera);
    fields.Add("sortingLayerName", &Canvas::m_SortingLayerName);
    fields.Add("sortingOrder", &Canvas::m_SortingOrder);
    fields.Add("overrideSorting", &Canvas::m_OverrideSorting);
    fields.Add("pixelPerfect", &Canvas::m_PixelPerfect);
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    Refresh();
}

Camera* Canvas::WorldCamera() const {
    return m_WorldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = camera;
    Refresh();
}

void Canvas::SetSortingLayerName(std::string name) {
    m_SortingLayerName = std::move(name);
    GetWorld().MarkChanged();
}

void Canvas::SetSortingOrder(int order) {
    m_SortingOrder = order;
    GetWorld().MarkChanged();
}

void Canvas::SetOverrideSorting(bool override) {
    m_OverrideSorting = override;
    GetWorld().MarkChanged();
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// Goes on past the first canvas it finds, since the outermost one is the root.
const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* at = GetGameObject().Parent(); at; at = at->Parent())
        if (const Canvas* above = at->GetComponent<Canvas>())
            root = above;
    return *root;
}

Canvas& Canvas::RootCanvas() {
    return const_cast<Canvas&>(std::as_const(*this).RootCanvas());
}

bool Canvas::IsSortingRoot() const {
    return m_OverrideSorting || IsRootCanvas();
}

const Canvas& Canvas::SortingCanvas() const {
    if (IsSortingRoot())
        return *this;
    // Neither the parent nor its canvas can be null here: IsSortingRoot was false, so a canvas
    // above was found. The recursion climbs canvas by canvas until one overrides sorting or is the
    // root.
    return GetGameObject().Parent()->GetComponentInParent<Canvas>()->SortingCanvas();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    const Vector2 screen = GetWorld().Loop().Service<Screen>().Size();
    return scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
}

// Null also covers a camera that is missing or inactive; the conversions below then take world and
// screen points as the same.
Camera* Canvas::RenderCamera() const {
    const Canvas& root = RootCanvas();
    if (root.m_RenderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    Camera* camera = root.m_WorldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    const Camera* camera = RenderCamera();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

Vector2 Canvas::WorldToScreen(Vector2 world) const {
    const Camera* camera = RenderCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vector2 Canvas::ScreenToLocal(const RectTransform& element, Vector2 screen) const {
    return element.InverseTransformPoint(ScreenToWorld(screen));
}

Vector2 Canvas::ScreenPointOf(const RectTransform& element) const {
    return WorldToScreen(element.TransformPoint(element.rect().Center()));
}

void Canvas::Refresh() {
    if (!HasSlot())
        return;
    if (!IsRootCanvas()) {
        // Nested: laid out in the canvas above like any other element.
        Transform().StopDriving();
        return;
    }
    // On a 1080 × 1920 screen with the default scaler the scale is 1.5 and the size 720 × 1280.
    // Laid straight over the screen, the centre is (540, 960); with a camera of 100 pixels per
    // unit, the transform's scale becomes 0.015.
    const Vector2 screen = GetWorld().Loop().Service<Screen>().Size();
    const float scale = ScaleFactor();
    const Vector2 size = screen / scale;
    if (const Camera* camera = RenderCamera())
        Transform().Drive(camera->Transform().Position(), scale / camera->PixelsPerUnit(), size);
    else
        Transform().Drive(screen / 2, scale, size);
}

// The walk starts with no clip, so masks above a nested canvas that sorts on its own don't cut it.
void Canvas::CollectDrawItems(std::vector<DrawItem>& items) const {
    Collect(GetGameObject(), *this, std::nullopt, items);
}

void Canvas::OnEnable() {
    Refresh();
    GetWorld().Loop().Service<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = GetWorld().Loop().FindService<UiSystem>())
        ui->Unregister(*this);
}

} // namespace Engine
