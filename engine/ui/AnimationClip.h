#pragma once

#include "engine/scene/FieldList.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// What happens at a clip's end. Once: it stops on its last frame. Loop: it starts over.
// PingPong: it plays back and forth. ClampForever: it holds its last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
inline std::span<const std::string_view> FieldEnumNames(WrapMode) {
    static constexpr std::string_view names[] = {"Once", "Loop", "PingPong", "ClampForever"};
    return names;
}

// What a curve drives on its object: the anchored position, the scale, the rotation
// (degrees), the alpha of its graphic, the fill amount of its image, or whether it is
// active (on from 0.5 up).
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha, Fill, Active };
inline std::span<const std::string_view> FieldEnumNames(AnimatedProperty) {
    static constexpr std::string_view names[] = {"position.x", "position.y", "scale.x", "scale.y",
                                                 "rotation",   "alpha",      "fill",    "active"};
    return names;
}

struct Keyframe {
    float time = 0;
    float value = 0;
    static void DeclareFields(FieldList<Keyframe>& fields) {
        fields.Add("time", &Keyframe::time);
        fields.Add("value", &Keyframe::value);
    }
};

// A property of the animated object (or of a descendant at `path`) over time, straight lines
// between keys and flat beyond the first and last.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    static void DeclareFields(FieldList<AnimationCurve>& fields) {
        fields.Add("path", &AnimationCurve::path);
        fields.Add("property", &AnimationCurve::property);
        fields.Add("keys", &AnimationCurve::keys);
    }
};

// At `time`, components of the animated object receive OnAnimationEvent(function, parameter).
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string parameter;
    static void DeclareFields(FieldList<AnimationEvent>& fields) {
        fields.Add("time", &AnimationEvent::time);
        fields.Add("function", &AnimationEvent::function);
        fields.Add("parameter", &AnimationEvent::parameter);
    }
};

// A named clip of keyframed properties and events, shared by every object that plays it.
struct AnimationClip {
    std::string name;
    // Seconds; 0 means "up to the last key or event".
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
    // Puts every curve's value at clip time `time` on `root` and its descendants.
    void Sample(GameObject& root, float time) const;
    // Sends the events that fall in (from, to] of play time (time since the clip started,
    // running on through loops) to `root`.
    void FireEvents(GameObject& root, double from, double to) const;
    // Play time as clip time, by the wrap mode.
    float ClipTime(double playTime) const;

    static void DeclareFields(FieldList<AnimationClip>& fields) {
        fields.Add("name", &AnimationClip::name);
        fields.Add("length", &AnimationClip::length);
        fields.Add("wrapMode", &AnimationClip::wrapMode);
        fields.Add("curves", &AnimationClip::curves);
        fields.Add("events", &AnimationClip::events);
    }
};

template <> inline constexpr bool IsAssetType<AnimationClip> = true;

} // namespace Engine
