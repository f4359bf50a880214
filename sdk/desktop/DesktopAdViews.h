#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"

#include <string>

namespace Engine {
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Orvane::Sdk::Desktop {

// Building blocks of the desktop SDK's views, drawn in code in the 720 x 1280 reference frame.
struct DesktopAdViews {
    // Above everything the game's page manager puts on its top layer.
    static constexpr int SortingOrder = 30000;
    // The art, built from assets/src/art; each says it is a simulated ad.
    static constexpr const char* OverlayCardSprite = "Assets/AddressAssets/Sdk/Ads/ad_overlay_card.png";
    static constexpr const char* NativePanelSprite = "Assets/AddressAssets/Sdk/Ads/native_ad_panel.png";

    // A canvas of its own above every layer.
    static Engine::Canvas* MakeCanvas(const std::string& name);
    // A coloured rectangle at `center` (from the reference frame's centre) of `size`; a zero
    // size fills the parent.
    static Engine::GameObject* MakePanel(Engine::GameObject& parent, const std::string& name,
                                         Engine::Color color, Engine::Vector2 center, Engine::Vector2 size);
    static Engine::Text* MakeText(Engine::GameObject& parent, const std::string& name,
                                  const std::string& text, float fontSize, Engine::Color color,
                                  Engine::Vector2 center, Engine::Vector2 size);
    // Gives the panel's image the sprite at `key` once loaded (white, so the art shows as drawn);
    // the flat colour stays when the art is missing or the panel went first.
    static Engine::Task<void> Dress(Engine::Ref<Engine::Image> image, std::string key);
};

} // namespace Orvane::Sdk::Desktop
