#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {

// A headless loop with a main camera and the layers a game uses, and helpers that build
// canvases and elements the way page templates do.
class UiScene : public ::testing::Test {
protected:
    UiScene() {
        RegisterUiComponents(loop.Service<ComponentRegistry>());
        loop.Service<SortingLayers>().SetLayers({"Default", "Window", "Popup", "Top", "Hidden"});
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    }

    // A full-screen canvas that takes pointer input.
    Canvas* MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0) {
        GameObject* object = GameObject::Create(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        object->AddComponent<CanvasScaler>();
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // An element centred at `position` (canvas units from the canvas centre).
    GameObject* MakeElement(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        object->Transform().SetAnchoredPosition(position);
        object->Transform().SetSizeDelta(size);
        return object;
    }

    template <class T>
    T* MakeWidget(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject* object = MakeElement(parent, name, position, size);
        object->AddComponent<Image>();
        return object->AddComponent<T>();
    }

    // A screen point: canvas units from the canvas centre, on the 720 × 1280 screen.
    static Vector2 Screen(Vector2 fromCentre) { return fromCentre + Vector2(360, 640); }

    MainLoop loop{ClockKind::Virtual};
    World& world = loop.Service<World>();
    EventSystem& events = loop.Service<EventSystem>();
    Camera* camera = nullptr;
};

} // namespace Engine
