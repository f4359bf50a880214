#pragma once

#include "engine/ui/AnimationClip.h"

#include <memory>

namespace Engine {

class GameObject;

// One clip being played on an object: its play time, its events, when it ends.
class ClipPlayback {
public:
    // Starts `clip` from its beginning and puts its first frame in place.
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& target);
    void Stop() { m_Playing = false; }
    // Moves on by `deltaTime` seconds: fires the events passed, samples the clip. A clip that
    // plays Once stops on its last frame, unless `holdAtEnd` keeps it playing there.
    void Advance(GameObject& target, float deltaTime, bool holdAtEnd);

    bool Playing() const { return m_Playing; }
    const std::shared_ptr<const AnimationClip>& Clip() const { return m_Clip; }
    double PlayTime() const { return m_PlayTime; }

private:
    std::shared_ptr<const AnimationClip> m_Clip;
    double m_PlayTime = 0;
    bool m_Playing = false;
    bool m_Fresh = false; // no step yet: events at time 0 are still due
};

} // namespace Engine
