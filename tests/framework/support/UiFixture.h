#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/FrameworkUIComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace KorvoFramework::Testing {

// A headless loop on the virtual clock with the engine's and the framework's UI types
// registered, a main camera, and helpers that build elements the way templates do.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Engine::RegisterUiComponents(loop.Service<Engine::ComponentRegistry>());
        UI::RegisterFrameworkUIComponents(loop.Service<Engine::ComponentRegistry>());
        camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    }

    // A full-screen canvas that takes pointer input.
    Engine::Canvas* MakeCanvas(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetWorldCamera(camera);
        object->AddComponent<Engine::CanvasScaler>();
        object->AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }

    // An element with an image (so it takes hits), centred at `position` from the parent's centre.
    Engine::GameObject* MakeElement(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 position = {}, Engine::Vector2 size = {200, 100}) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
        object->Transform().SetAnchoredPosition(position);
        object->Transform().SetSizeDelta(size);
        object->AddComponent<Engine::Image>();
        return object;
    }

    // The screen point at the centre of an element.
    static Engine::Vector2 CentreOf(const Engine::GameObject& object) {
        return Engine::EventSystem::ScreenPointOf(object.Transform());
    }

    Engine::MainLoop loop{Engine::ClockKind::Virtual};
    Engine::World& world = loop.Service<Engine::World>();
    Engine::EventSystem& events = loop.Service<Engine::EventSystem>();
    Engine::Camera* camera = nullptr;
};

} // namespace KorvoFramework::Testing
