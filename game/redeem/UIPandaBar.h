#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIBase.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Tesselle::UI::Common {

// The cash bar at the top of the game page and of the level reward popup: the settings and
// cash buttons, the cash icon that collected money flies to and the balance text.
class UIPandaBar : public KorvoFramework::UI::UIBase {
public:
    Engine::Ref<Engine::Button> PandaButton;
    Engine::Ref<Engine::Button> PandaDollorButton;
    Engine::Ref<Engine::Image> DollorImage;
    Engine::Ref<Engine::Text> DollorText;

    // Scales the balance text uniformly to `scale` in `duration` seconds, ending the previous
    // scaling first.
    void ScaleDollorText(float scale, float duration);

    static void DeclareFields(Engine::FieldList<UIPandaBar>& fields);

private:
    Engine::Tween m_TextCashTween;
};

} // namespace Tesselle::UI::Common
