/*
 * Wraps the engine's UI objects so that a desktop ad view can be built in a few calls. MakeCanvas
 * gives the root, MakePanel and MakeText add children that are laid out by Place, and Dress later
 * swaps a panel's flat colour for loaded art.
 */
#include "sdk/desktop/DesktopAdViews.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIUtility.h"

namespace Orvane::Sdk::Desktop {
namespace {

// Fills the parent when both dimensions are zero, otherwise sets a position and size. A size with
// one zero, such as {0, 50}, takes the second path.
void Place(Engine::GameObject& object, Engine::Vector2 center, Engine::Vector2 size) {
    Engine::RectTransform& rect = object.Transform();
    if (size.x == 0 && size.y == 0) {
        // With the anchors on the parent's corners, a zero size delta means exactly the parent's
        // size; `center` is not used.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return;
    }
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
}

} // namespace

Engine::Canvas* DesktopAdViews::MakeCanvas(const std::string& name) {
    Engine::Canvas* canvas = KorvoFramework::UI::UIUtility::CreateCanvas(KorvoFramework::UI::E_UILayer::Top);
    canvas->GetGameObject().SetName(name);
    // Lets the canvas be sorted by its own order, set next, and not by that of the layer it was
    // created on.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    return canvas;
}

Engine::GameObject* DesktopAdViews::MakePanel(Engine::GameObject& parent, const std::string& name,
                                              Engine::Color color, Engine::Vector2 center,
                                              Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    Place(*object, center, size);
    object->AddComponent<Engine::Image>()->SetColor(color);
    return object;
}

Engine::Text* DesktopAdViews::MakeText(Engine::GameObject& parent, const std::string& name,
                                       const std::string& text, float fontSize, Engine::Color color,
                                       Engine::Vector2 center, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    Place(*object, center, size);
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Labels let taps through, so a press on the words "Close X" reaches the button beneath them.
    label->SetRaycastTarget(false);
    return label;
}

// The parameters are taken by value because the coroutine still needs them after it suspends, when
// the caller's arguments may be gone.
Engine::Task<void> DesktopAdViews::Dress(Engine::Ref<Engine::Image> image, std::string key) {
    Engine::AssetSystem& assets = Engine::MainLoop::Get().Service<Engine::AssetSystem>();
    Engine::AssetPointer<Engine::Sprite> sprite = co_await assets.LoadAsync<Engine::Sprite>(std::move(key));
    // Tested after the wait, because the image can be destroyed while the load runs; the Ref then
    // reads as empty.
    if (!sprite || !image)
        co_return;
    image->SetSprite(std::move(sprite));
    image->SetColor(Engine::Color::White());
}

} // namespace Orvane::Sdk::Desktop
