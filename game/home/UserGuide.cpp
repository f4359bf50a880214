#include "game/home/UserGuide.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tesselle::UI::Game {

namespace {
int DownToTens(float length) {
    return static_cast<int>(length) / 10 * 10;
}
} // namespace

void UserGuide::UpdateFingerPosition() {
    Engine::RectTransform& finger = fingerImage->Transform();
    const Engine::Vector2 size = finger.rect().Size();
    const Engine::Vector2 offset(static_cast<float>(DownToTens(size.x)),
                                 -static_cast<float>(DownToTens(size.y)));
    finger.SetLocalPosition(finger.LocalPosition() + offset);
}

void UserGuide::DeclareFields(Engine::FieldList<UserGuide>& fields) {
    KorvoFramework::UI::UIBase::DeclareFields(fields);
    fields.Add("tipText", &UserGuide::tipText);
    fields.Add("fingerImage", &UserGuide::fingerImage);
}

} // namespace Tesselle::UI::Game
