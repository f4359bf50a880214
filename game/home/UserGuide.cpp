/*
 * Shifts the guide's finger image so that the tip drawn in its picture takes the place of its
 * pivot, and declares the guide's fields.
 */
#include "game/home/UserGuide.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tesselle::UI::Game {

void UserGuide::UpdateFingerPosition() {
    Engine::RectTransform& finger = fingerImage->Transform();
    const Engine::Rect area = finger.rect();
    const Engine::Vector2 tip =
        finger.TransformPoint({area.x + fingerTip.x * area.width, area.y + fingerTip.y * area.height});
    // With the finger at (100, 100) and its tip at (80, 130), it moves to (120, 70), putting the
    // tip at (100, 100). Another call shifts it again.
    finger.SetPosition(finger.Position() + (finger.Position() - tip));
}

void UserGuide::DeclareFields(Engine::FieldList<UserGuide>& fields) {
    KorvoFramework::UI::UIBase::DeclareFields(fields);
    fields.Add("tipText", &UserGuide::tipText);
    fields.Add("fingerImage", &UserGuide::fingerImage);
    fields.Add("fingerTip", &UserGuide::fingerTip);
}

} // namespace Tesselle::UI::Game
