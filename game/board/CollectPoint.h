#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animation.h"

#include <string>

namespace Tesselle::UI::Game {

// The glow at the page's score counter: "start" when the first score lands, "cycle" while
// scores keep landing, "end" about a second after the last, then it hides itself.
class CollectPoint : public Engine::Component {
public:
    // A score has landed at the counter.
    void PlayScoreAni();

    // The ends of the three clips, sent by their events.
    void OnStartEnd();
    void OnCycleEnd();
    void OnEnd();

    float CycleTime() const { return m_CycleTime; }

    Engine::Ref<Engine::Animation> m_Animation;

    static void DeclareFields(Engine::FieldList<CollectPoint>& fields);

protected:
    void Update() override;
    void OnAnimationEvent(const std::string& function, const std::string& parameter) override;

private:
    // Glow time still owed, in seconds; it decays at one per second of game time.
    float m_CycleTime = 0;
    // Real time since start-up when "start" last played (kept in double: float seconds lose
    // the sub-frame precision the one-second test needs after a long session).
    double m_StartTime = 0;
};

} // namespace Tesselle::UI::Game
