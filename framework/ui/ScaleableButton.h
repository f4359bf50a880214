#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

namespace KorvoFramework::UI {

// A button that shrinks while pressed and bounces back past its size when let go. Sits beside
// the Button it animates; reacts only while that button is enabled and interactable.
class ScaleableButton : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
public:
    float downScale = 0.9f;
    float upScale = 1.1f;
    float downDuration = 0.2f;
    float upDuration = 0.1f;
    float resetDuration = 0.1f;

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    static void DeclareFields(Engine::FieldList<ScaleableButton>& fields);

protected:
    void OnDestroy() override;

private:
    // The button on the same object, looked up on first use.
    Engine::Button* GetButton();
    bool Reacts();
    Engine::Tween ScaleTo(float scale, double duration);

    Engine::Ref<Engine::Button> m_button;
    Engine::Tween scaleTween;
};

} // namespace KorvoFramework::UI
