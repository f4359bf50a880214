/*
 * Turns a clip's keys and events into changes on a game object and its descendants. Play time runs
 * on through the loops; the wrap mode folds it into clip time, at which the curves are evaluated
 * and written to their targets. Events are matched against unfolded play time instead, so a step
 * that crosses a loop's end still finds those on both sides.
 */
#include "engine/ui/AnimationClip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Needs keys sorted by time, as the first key at or after `time` ends the segment. Keys (0, 0) and
// (2, 10) at time 0.5 give 0 + 10 * 0.5 / 2 = 2.5. Where two keys share a time, the earlier one's
// value holds at that time and the later one takes over just after.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time <= b.time)
            return b.time > a.time ? a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time)
                                   : b.value;
    }
    return keys.back().value;
}

float AnimationClip::Length() const {
    if (length > 0)
        return length;
    float last = 0;
    for (const AnimationCurve& curve : curves)
        if (!curve.keys.empty())
            last = std::max(last, curve.keys.back().time);
    // Events need no order, so each is compared, unlike keys, where the last is taken as the
    // latest.
    for (const AnimationEvent& event : events)
        last = std::max(last, event.time);
    return last;
}

// With a length of 2, play time 5 becomes 1 in Loop; in PingPong, play time 7 is 3 into the
// 4-second cycle and so 4 - 3 = 1 on the way back. A Loop at exactly 2 is already back at 0.
float AnimationClip::ClipTime(double playTime) const {
    const double end = Length();
    if (end <= 0 || playTime <= 0)
        return 0;
    switch (wrapMode) {
    case WrapMode::Loop:
        return static_cast<float>(std::fmod(playTime, end));
    case WrapMode::PingPong: {
        const double cycle = std::fmod(playTime, 2 * end);
        return static_cast<float>(cycle <= end ? cycle : 2 * end - cycle);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return static_cast<float>(std::min(playTime, end));
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const AnimationCurve& curve : curves) {
        GameObject* target = root.FindChild(curve.path);
        if (!target)
            continue;
        const float value = curve.Evaluate(time);
        RectTransform& t = target->Transform();
        switch (curve.property) {
        case AnimatedProperty::PositionX:
            // Writes one coordinate and reads the other back, so separate x and y curves combine.
            t.SetAnchoredPosition({value, t.anchoredPosition().y});
            break;
        case AnimatedProperty::PositionY:
            t.SetAnchoredPosition({t.anchoredPosition().x, value});
            break;
        case AnimatedProperty::ScaleX:
            t.SetLocalScale({value, t.LocalScale().y});
            break;
        case AnimatedProperty::ScaleY:
            t.SetLocalScale({t.LocalScale().x, value});
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(value);
            break;
        case AnimatedProperty::Alpha:
            if (Graphic* graphic = target->GetComponent<Graphic>())
                graphic->SetAlpha(value);
            break;
        case AnimatedProperty::Fill:
            if (Image* image = target->GetComponent<Image>())
                image->SetFillAmount(value);
            break;
        case AnimatedProperty::Active:
            target->SetActive(value >= 0.5f);
            break;
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, double from, double to) const {
    const double end = Length();
    for (const AnimationEvent& event : events) {
        // Every play time at which this event's clip time comes round, within (from, to].
        const auto fire = [&](double at) {
            // Open at `from`, so steps that each begin where the last ended do not send an event
            // twice at the border.
            if (at > from && at <= to)
                root.SendAnimationEvent(event.function, event.parameter);
        };
        if (end <= 0 || wrapMode == WrapMode::Once || wrapMode == WrapMode::ClampForever) {
            fire(event.time);
            continue;
        }
        const double period = wrapMode == WrapMode::Loop ? end : 2 * end;
        // Starts at the cycle that holds `from`. In a Loop of length 2, an event at 0.5 and a step
        // from 1.9 to 4.6 try 0.5, 2.5 and 4.5, and send the last two.
        for (double cycle = std::floor(std::max(0.0, from) / period) * period; cycle <= to; cycle += period) {
            fire(cycle + event.time);
            // The way back passes the event again, at 4 - 0.5 = 3.5 for that event in PingPong.
            // One exactly at the end is met at the turn, where both times coincide, so it is not
            // tried twice.
            if (wrapMode == WrapMode::PingPong && event.time < end)
                fire(cycle + 2 * end - event.time);
        }
    }
}

} // namespace Engine
