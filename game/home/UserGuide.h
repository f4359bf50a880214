#pragma once

#include "engine/core/Vector2.h"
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
    // Where the fingertip is in the finger's picture, as a fraction of its rectangle from the
    // bottom-left corner (the way pivots are given); the art's own measure, set with it.
    Engine::Vector2 fingerTip{0.5f, 0.5f};

    // Call after placing the finger on the block: moves it so that its fingertip, not its
    // pivot, rests on that point, the hand below it.
    void UpdateFingerPosition();

    static void DeclareFields(Engine::FieldList<UserGuide>& fields);
};

} // namespace Tesselle::UI::Game
