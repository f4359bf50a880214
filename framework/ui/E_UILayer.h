#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KorvoFramework::UI {

// The UI layers, bottom first: each has a canvas of its own, on the sorting layer of the same
// name, so later layers draw above earlier ones.
enum class E_UILayer : std::int32_t {
    Default = 0, // full-screen pages
    Window = 1,  // windows above pages
    Popup = 2,   // every popup, whatever its own layer says
    Top = 3,     // overlays above popups
    Hidden = 4,  // inactive: holds cached, closed pages
};

inline constexpr E_UILayer AllUILayers[] = {E_UILayer::Default, E_UILayer::Window, E_UILayer::Popup,
                                            E_UILayer::Top, E_UILayer::Hidden};

// The enumerators' names, in order; also how templates name a layer.
inline std::span<const std::string_view> FieldEnumNames(E_UILayer) {
    static constexpr std::string_view names[] = {"Default", "Window", "Popup", "Top", "Hidden"};
    return names;
}

inline std::string LayerName(E_UILayer layer) {
    return std::string(FieldEnumNames(layer)[static_cast<std::size_t>(layer)]);
}

} // namespace KorvoFramework::UI
