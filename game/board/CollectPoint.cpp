/*
 * Runs a three-clip glow as a small state machine: landing scores start or prolong it, and events
 * at the clips' ends choose the next clip. The time still owed, counted down on each update,
 * decides between cycling and ending.
 */
#include "game/board/CollectPoint.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Tesselle::UI::Game {

namespace {
// Below this the owed glow time counts as spent.
constexpr float Spent = 0.0001f;
} // namespace

void CollectPoint::PlayScoreAni() {
    if (!m_Animation)
        return;
    const double now = Engine::Time::realtimeSinceStartup();
    if (!m_Animation->IsPlaying()) {
        // Set only here, not when "cycle" begins, so later scores are timed from the start of the
        // whole glow.
        m_StartTime = now;
        m_Animation->Play("start");
        return;
    }
    // Scores arriving more than a second into the glow buy one more second of it, up to two.
    if (m_StartTime != 0 && now - m_StartTime >= 1 && m_CycleTime <= 1)
        m_CycleTime += 1;
}

void CollectPoint::Update() {
    if (m_CycleTime > 0)
        m_CycleTime = std::max(0.0f, m_CycleTime - static_cast<float>(Engine::Time::deltaTime()));
}

void CollectPoint::OnStartEnd() {
    if (m_Animation)
        m_Animation->Play(m_CycleTime < Spent ? "end" : "cycle");
}

void CollectPoint::OnCycleEnd() {
    // While time is still owed no other clip is played, and the next cycle end asks again.
    if (m_Animation && m_CycleTime < Spent)
        m_Animation->Play("end");
}

void CollectPoint::OnEnd() {
    GetGameObject().SetActive(false);
}

// Names other than these three are ignored.
void CollectPoint::OnAnimationEvent(const std::string& function, const std::string&) {
    if (function == "OnStartEnd")
        OnStartEnd();
    else if (function == "OnCycleEnd")
        OnCycleEnd();
    else if (function == "OnEnd")
        OnEnd();
}

void CollectPoint::DeclareFields(Engine::FieldList<CollectPoint>& fields) {
    fields.Add("m_Animation", &CollectPoint::m_Animation);
    fields.Method("OnStartEnd", &CollectPoint::OnStartEnd);
    fields.Method("OnCycleEnd", &CollectPoint::OnCycleEnd);
    fields.Method("OnEnd", &CollectPoint::OnEnd);
}

} // namespace Tesselle::UI::Game
