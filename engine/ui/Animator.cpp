/*
 * Runs a state machine whose bool parameters choose which clip plays. SetBool only stores a value;
 * the next Step compares the transitions with the stored values, enters a new state if one
 * matches, and then advances the playback. The current state is kept by name and outlives
 * disabling.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Fills the values from the declared parameters on first use, even from the const GetBool, hence
// the mutable members. Of two declarations with one name, the later wins.
bool* Animator::Value(const std::string& name) const {
    // The declared defaults are the starting values; they are read only once set up.
    if (!m_ValuesMade)
        for (const AnimatorParameter& parameter : m_Parameters)
            m_Values[parameter.name] = parameter.value;
    m_ValuesMade = true;
    auto found = m_Values.find(name);
    if (found != m_Values.end())
        return &found->second;
    Log::Warning("animator of " + GetGameObject().Name() + " has no parameter \"" + name + "\"");
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (bool* stored = Value(name))
        *stored = value;
}

bool Animator::GetBool(const std::string& name) const {
    const bool* stored = Value(name);
    return stored && *stored;
}

bool Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    if (FindState(name))
        return false;
    m_States.push_back({std::move(name), std::move(clip)});
    return true;
}

void Animator::AddParameter(AnimatorParameter parameter) {
    // Once the values are made the declarations are not read again, so a late parameter is stored
    // directly, replacing any value already under that name.
    if (m_ValuesMade)
        m_Values[parameter.name] = parameter.value;
    m_Parameters.push_back(std::move(parameter));
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const AnimatorState& state : m_States)
        if (state.name == name)
            return &state;
    return nullptr;
}

void Animator::Enter(const std::string& name) {
    const AnimatorState* state = FindState(name);
    // An unknown name leaves the current state and its clip as they were.
    if (!state)
        return;
    m_Current = name;
    m_Playback.Start(state->clip, GetGameObject());
}

void Animator::Step(float deltaTime) {
    for (const AnimatorTransition& transition : m_Transitions) {
        // Skipping transitions into the current state keeps a condition that stays true from
        // restarting the clip every step.
        if (transition.to == m_Current || (!transition.from.empty() && transition.from != m_Current))
            continue;
        if (GetBool(transition.parameter) == transition.value) {
            Enter(transition.to);
            // At most one transition per step: if A to B and B to C both hold, C is entered a step
            // after B.
            break;
        }
    }
    m_Playback.Advance(GetGameObject(), deltaTime, true);
}

void Animator::OnEnable() {
    GetWorld().Loop().Service<UiSystem>().Register(static_cast<Animated&>(*this));
    // Only an animator with no state yet enters one here, so enabling it again does not go back to
    // the default state.
    if (m_Current.empty() && !m_States.empty())
        Enter(m_DefaultState.empty() ? m_States.front().name : m_DefaultState);
}

void Animator::OnDisable() {
    if (auto* ui = GetWorld().Loop().FindService<UiSystem>())
        ui->Unregister(static_cast<Animated&>(*this));
}

} // namespace Engine
