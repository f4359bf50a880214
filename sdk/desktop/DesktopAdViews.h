#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class Canvas;
class GameObject;
class Text;
} // namespace Engine

namespace Orvane::Sdk::Desktop {

// Building blocks of the desktop SDK's views, drawn in code in the 720 x 1280 reference frame.
struct DesktopAdViews {
    // Above everything the game's page manager puts on its top layer.
    static constexpr int SortingOrder = 30000;

    // A canvas of its own above every layer.
    static Engine::Canvas* MakeCanvas(const std::string& name);
    // A coloured rectangle at `center` (from the reference frame's centre) of `size`; a zero
    // size fills the parent.
    static Engine::GameObject* MakePanel(Engine::GameObject& parent, const std::string& name,
                                         Engine::Color color, Engine::Vector2 center, Engine::Vector2 size);
    static Engine::Text* MakeText(Engine::GameObject& parent, const std::string& name,
                                  const std::string& text, float fontSize, Engine::Color color,
                                  Engine::Vector2 center, Engine::Vector2 size);
};

} // namespace Orvane::Sdk::Desktop
