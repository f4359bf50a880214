#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/tween/Sequence.h"

namespace Tesselle::UI::Game {

// A looping move set up in a template (the score bar's shine): the object's anchored position
// goes from `from` to `to` in `duration` seconds, linear, rests `interval` seconds, and again,
// `loops` times in all (-1: without end). DOPlay starts it (or resumes it where it was paused,
// or starts it over once it has run its loops); DOPause holds it.
class TweenAnimation : public Engine::Component {
public:
    Engine::Vector2 from;
    Engine::Vector2 to;
    float duration = 1;
    float interval = 0;
    int loops = -1;
    // Starts by itself when the object becomes active.
    bool autoPlay = false;
    // Heard each time the animation starts playing.
    Engine::Event<> onPlay;

    // Whether anything listens to onPlay, in the template or in code.
    bool hasOnPlay() const { return !onPlay.PersistentCalls().empty() || onPlay.ListenerCount() > 0; }
    bool IsPlaying() const { return m_Tween.IsPlaying(); }

    void DOPlay();
    void DOPause();

    static void DeclareFields(Engine::FieldList<TweenAnimation>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence m_Tween;
};

} // namespace Tesselle::UI::Game
