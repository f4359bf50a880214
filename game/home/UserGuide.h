#pragma once

#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"

namespace Engine {
class Image;
class Text;
template <class Owner> class FieldList;
} // namespace Engine

namespace Tesselle::UI::Game {

// The first-play guide inside the game page: a tip and a finger that points at a block.
class UserGuide : public KorvoFramework::UI::UIBase {
public:
    Engine::Ref<Engine::Text> tipText;
    Engine::Ref<Engine::Image> fingerImage;

    // Call after placing the finger on the block: moves it right by its width and down by its
    // height, each rounded down to a multiple of 10, so the hand points at the block from below
    // instead of covering it.
    void UpdateFingerPosition();

    static void DeclareFields(Engine::FieldList<UserGuide>& fields);
};

} // namespace Tesselle::UI::Game
