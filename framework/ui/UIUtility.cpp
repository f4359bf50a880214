/*
 * Builds the root canvas object of a UI layer and registers the sorting layers such canvases draw
 * on. Both take the sorting layer's name from LayerName, so a canvas asks for the same name that
 * EnsureSortingLayers adds. No state is kept here: each CreateCanvas call makes another object.
 */
#include "framework/ui/UIUtility.h"

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/SortingLayers.h"
#include "framework/settings/ProjectSettings.h"

#include <algorithm>

namespace KorvoFramework::UI {

std::string UIUtility::GetCanvasName(E_UILayer layer) {
    return "Canvas_" + LayerName(layer);
}

Engine::Canvas* UIUtility::CreateCanvas(E_UILayer layer) {
    Engine::GameObject* object = Engine::GameObject::Create(GetCanvasName(layer));
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetPixelPerfect(false);
    // ScreenSpaceCamera mode draws through a camera, so one is taken from the object's own world
    // unless the canvas already has it.
    if (!canvas->WorldCamera())
        canvas->SetWorldCamera(Engine::Camera::Main(object->GetWorld()));
    canvas->SetSortingLayerName(LayerName(layer));
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Settings::ProjectSettings::InstanceOrDefaults().targetScreenSize);
    scaler->SetMatchMode(Engine::ScreenMatchMode::Expand);
    object->AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

void UIUtility::EnsureSortingLayers(Engine::SortingLayers& layers) {
    std::vector<std::string> names = layers.Layers();
    bool added = false;
    for (E_UILayer layer : AllUILayers) {
        std::string name = LayerName(layer);
        // Names already listed keep their place, and a second call adds nothing.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
            added = true;
        }
    }
    // A complete list is left untouched, without a SetLayers call.
    if (added)
        layers.SetLayers(std::move(names));
}

} // namespace KorvoFramework::UI
