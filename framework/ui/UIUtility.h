#pragma once

#include "framework/ui/E_UILayer.h"

#include <string>

namespace Engine {
class Canvas;
class SortingLayers;
} // namespace Engine

namespace KorvoFramework::UI {

// How the page manager's layer canvases are made.
struct UIUtility {
    // "Canvas_" and the layer's name: Canvas_Default, Canvas_Popup, ...
    static std::string GetCanvasName(E_UILayer layer);
    // A new root object of that name with a full-screen canvas on the layer's sorting layer,
    // drawn by the main camera, scaled from the project's reference size ("expand"), and
    // receiving pointer input.
    static Engine::Canvas* CreateCanvas(E_UILayer layer);
    // Appends the layers' sorting layers that the project's list lacks, in layer order, so
    // that later layers always draw above earlier ones.
    static void EnsureSortingLayers(Engine::SortingLayers& layers);
};

} // namespace KorvoFramework::UI
