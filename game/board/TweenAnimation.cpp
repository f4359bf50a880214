/*
 * Builds a repeating move-and-rest sequence on the object's anchored position and starts, resumes
 * or pauses it. OnEnable and OnDisable tie it to the object's active state through the same DOPlay
 * and DOPause.
 */
#include "game/board/TweenAnimation.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TweenRunner.h"

namespace Tesselle::UI::Game {

void TweenAnimation::DOPlay() {
    // Keeps a second call from sounding onPlay again during play.
    if (IsPlaying())
        return;
    // A paused sequence is still active and continues from where it stood; one never built or
    // already finished is built anew below.
    if (m_Tween.IsActive()) {
        m_Tween.Play();
    } else {
        Engine::RectTransform& transform = Transform();
        Engine::TweenRunner& tweens = Engine::TweenRunner::Current();
        Engine::Tween move =
            tweens.FromTo(transform, &Engine::RectTransform::SetAnchoredPosition, from, to, duration);
        move.SetEase(Engine::Ease::Linear);
        m_Tween = tweens.NewSequence(transform);
        // The rest belongs to the loop: a duration of 1 and an interval of 0.5 make rounds of 1.5
        // seconds.
        m_Tween.Append(move).AppendInterval(interval).SetLoops(loops);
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
    // After this, only an object with autoPlay resumes by itself when enabled again; others need a
    // DOPlay call.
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
