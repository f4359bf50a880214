#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Animated.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/ClipPlayback.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    static void DeclareFields(FieldList<AnimatorState>& fields) {
        fields.Add("name", &AnimatorState::name);
        fields.Add("clip", &AnimatorState::clip);
    }
};

// From state `from` ("" for any state) to `to` as soon as the bool `parameter` equals `value`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    static void DeclareFields(FieldList<AnimatorTransition>& fields) {
        fields.Add("from", &AnimatorTransition::from);
        fields.Add("to", &AnimatorTransition::to);
        fields.Add("parameter", &AnimatorTransition::parameter);
        fields.Add("value", &AnimatorTransition::value);
    }
};

struct AnimatorParameter {
    std::string name;
    bool value = false;
    static void DeclareFields(FieldList<AnimatorParameter>& fields) {
        fields.Add("name", &AnimatorParameter::name);
        fields.Add("value", &AnimatorParameter::value);
    }
};

// A small state machine of clips driven by bool parameters: it starts in `defaultState` (or
// the first state) when enabled, and each animation step first takes the first transition
// whose condition holds, then plays the state's clip (a clip that plays Once holds its last
// frame). Stepped in FramePhase::Animations.
class Animator : public Component, public Animated {
public:
    // Setting or reading a parameter the animator does not have is warned about and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // What a template declares, from code. AddState refuses a name that is taken.
    bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    void AddTransition(AnimatorTransition transition) { m_Transitions.push_back(std::move(transition)); }
    void AddParameter(AnimatorParameter parameter);
    void SetDefaultState(std::string name) { m_DefaultState = std::move(name); }
    // The current state's name ("" before the animator was first enabled).
    const std::string& CurrentState() const { return m_Current; }

    void Step(float deltaTime) override;

    static void DeclareFields(FieldList<Animator>& fields) {
        fields.Add("states", &Animator::m_States);
        fields.Add("transitions", &Animator::m_Transitions);
        fields.Add("parameters", &Animator::m_Parameters);
        fields.Add("defaultState", &Animator::m_DefaultState);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(const std::string& state);
    bool* Value(const std::string& name) const;
    const AnimatorState* FindState(const std::string& name) const;

    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::vector<AnimatorParameter> m_Parameters;
    std::string m_DefaultState;

    mutable std::map<std::string, bool> m_Values;
    mutable bool m_ValuesMade = false;
    std::string m_Current;
    ClipPlayback m_Playback;
};

} // namespace Engine
