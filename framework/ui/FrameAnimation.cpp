#include "framework/ui/FrameAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"

#include <cmath>

namespace KorvoFramework::UI {
namespace {

// A float's noise (0.1f is 0.1000000015 s) must not push a wait past its frame: whole microseconds.
double FrameMilliseconds(float seconds) {
    return std::round(static_cast<double>(seconds) * 1e6) / 1e3;
}

// On weak handles: the animation's object may be destroyed between two frames.
Engine::Task<void> PlayFrames(Engine::Ref<FrameAnimation> animation, Engine::Ref<Engine::Image> image,
                              Engine::CancellationToken stop) {
    animation->GetGameObject().SetActive(true);
    for (std::size_t i = 0; animation && i < animation->animationSprites.size(); ++i) {
        if (image)
            image->SetSprite(animation->animationSprites[i]);
        co_await Engine::Delay(FrameMilliseconds(animation->space), stop);
    }
    if (animation)
        animation->GetGameObject().SetActive(false);
}

} // namespace

void FrameAnimation::DeclareFields(Engine::FieldList<FrameAnimation>& fields) {
    fields.Add("animationSprites", &FrameAnimation::animationSprites);
    fields.Add("space", &FrameAnimation::space);
    fields.Add("m_Image", &FrameAnimation::m_Image);
}

void FrameAnimation::PlayAnimation() {
    if (!m_Image)
        m_Image = GetComponent<Engine::Image>();
    m_Playing.Cancel();
    m_Playing = Engine::CancellationTokenSource();
    PlayFrames(Engine::Ref<FrameAnimation>(this), m_Image, m_Playing.Token()).Forget();
}

} // namespace KorvoFramework::UI
