#include "game/board/TweenAnimation.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"

namespace Tesselle::UI::Game {

void TweenAnimation::DOPlay() {
    if (IsPlaying())
        return;
    if (m_Tween.IsActive()) {
        m_Tween.Play();
    } else {
        // Bound to the object: the tween dies with it, before it could touch it again.
        Engine::RectTransform* transform = &Transform();
        Engine::TweenRunner& tweens = Engine::TweenRunner::Current();
        Engine::Tween move = tweens.FromTo<Engine::Vector2>(
            [transform](Engine::Vector2 at) { transform->SetAnchoredPosition(at); }, from, to, duration);
        move.SetEase(Engine::Ease::Linear);
        m_Tween = tweens.NewSequence();
        m_Tween.Append(move)
            .AppendInterval(interval)
            .SetLoops(loops)
            .SetLink(GetLifetime().Watch())
            .SetTarget(transform);
    }
    onPlay.Invoke();
}

void TweenAnimation::DOPause() {
    m_Tween.Pause();
}

void TweenAnimation::OnEnable() {
    if (autoPlay)
        DOPlay();
}

// An inactive shine holds still, as the engine's own animations do.
void TweenAnimation::OnDisable() {
    DOPause();
}

void TweenAnimation::DeclareFields(Engine::FieldList<TweenAnimation>& fields) {
    fields.Add("from", &TweenAnimation::from);
    fields.Add("to", &TweenAnimation::to);
    fields.Add("duration", &TweenAnimation::duration);
    fields.Add("interval", &TweenAnimation::interval);
    fields.Add("loops", &TweenAnimation::loops);
    fields.Add("autoPlay", &TweenAnimation::autoPlay);
    fields.Add("onPlay", &TweenAnimation::onPlay);
}

} // namespace Tesselle::UI::Game
