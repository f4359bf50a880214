#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

#include <span>
#include <string_view>

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline std::span<const std::string_view> FieldEnumNames(ScaleMode) {
    static constexpr std::string_view names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    return names;
}

// How the reference size meets a screen of another shape. Expand: the canvas grows in
// whichever dimension is needed so that the whole reference area fits. Shrink: the canvas
// shrinks so that the reference area covers the screen. MatchWidthOrHeight: between
// following the width (0) and the height (1).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline std::span<const std::string_view> FieldEnumNames(ScreenMatchMode) {
    static constexpr std::string_view names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
    return names;
}

// On a root canvas: how many screen pixels one canvas unit takes.
class CanvasScaler : public Component {
public:
    ScaleMode UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    ScreenMatchMode MatchMode() const { return m_MatchMode; }
    void SetMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(Vector2 screen) const;

    static void DeclareFields(FieldList<CanvasScaler>& fields);

private:
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution{720, 1280};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::Expand;
    float m_MatchWidthOrHeight = 0;
    float m_ScaleFactor = 1;
};

} // namespace Engine
