#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class Graphic;
class ParticleSystem;
class RectTransform;

// ScreenSpaceCamera: the canvas fills the view of its camera. ScreenSpaceOverlay (or a
// camera that is missing): it is laid straight over the screen, one world unit a pixel with
// the origin at the screen's bottom-left corner.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
inline std::span<const std::string_view> FieldEnumNames(RenderMode) {
    static constexpr std::string_view names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
    return names;
}

// A surface of UI drawn over the screen. A root canvas (one with no canvas above it) places
// its own rectangle over the whole screen: with a CanvasScaler on its object it measures the
// screen in reference units (720 × 1280 by default, matched by "expand"), else in pixels.
// Canvas coordinates run from the bottom-left corner, x to the right, y upward; on the
// headless 720 × 1280 screen they are screen pixels. Canvases draw by sorting layer, then by
// sorting order, then later in the hierarchy over earlier; inside a canvas later objects in
// the hierarchy draw over earlier ones. A nested canvas with `overrideSorting` sorts on its
// own; one without is part of the canvas above it.
class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool override);
    bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool pixelPerfect) { m_PixelPerfect = pixelPerfect; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // A root canvas, or a nested one that overrides sorting.
    bool IsSortingRoot() const;
    // The canvas whose layer and order this one is drawn with.
    const Canvas& SortingCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The camera that draws it, or null when it lies straight over the screen.
    Camera* RenderCamera() const;

    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // A screen point in an element's own space (its pivot is the origin).
    Vector2 ScreenToLocal(const RectTransform& element, Vector2 screen) const;
    // Where the centre of an element's rectangle is on the screen.
    Vector2 ScreenPointOf(const RectTransform& element) const;

    // Places a root canvas over the screen; the UI system does this every frame and at enable.
    void Refresh();

    // What it draws, in drawing order: its graphics and particle systems (not those of
    // canvases below it that sort on their own), each with the world rectangle that masks
    // above it clip it to.
    struct DrawItem {
        Graphic* graphic = nullptr;
        ParticleSystem* particles = nullptr;
        std::optional<Rect> clip;
    };
    void CollectDrawItems(std::vector<DrawItem>& items) const;

    static void DeclareFields(FieldList<Canvas>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> m_WorldCamera;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    bool m_PixelPerfect = false;
};

} // namespace Engine
